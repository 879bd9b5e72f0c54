// The environment of a print command: ours, with the program's folder
// first on PATH.
#include <unistd.h>

#include "printer.h"

extern char** environ;

std::vector<std::string> print_command_environment(const std::string& dir) {
    std::vector<std::string> env;
    bool have_path = false;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("PATH=", 0) == 0) {
            if (have_path) continue;
            have_path = true;
            // A folder with ':' in its name cannot stand in PATH.
            if (!dir.empty() && dir.find(':') == std::string::npos)
                entry = entry.size() > 5 ? "PATH=" + dir + ":" + entry.substr(5) : "PATH=" + dir;
        }
        env.push_back(entry);
    }
    if (!have_path && !dir.empty() && dir.find(':') == std::string::npos) {
        // Unset, the shell would search its default folders: keep them after ours.
        char buf[256] = "/bin:/usr/bin";
        confstr(_CS_PATH, buf, sizeof buf);
        env.push_back("PATH=" + dir + ":" + buf);
    }
    return env;
}
