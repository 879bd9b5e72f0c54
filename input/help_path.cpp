// Where the help file lives: beside the program.
#include "input.h"

// The help file's path beside the program: the program's real path cut at
// its last '/', then "/" and the file name.
std::string help_file_path(const std::string& program_path, const char* help_name) {
    const std::size_t slash = program_path.rfind('/');
    // A bare name has no directory part: the file is looked for where we are.
    if (slash == std::string::npos) return help_name;
    return program_path.substr(0, slash) + "/" + help_name;
}
