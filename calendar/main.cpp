// The entry point of vemo, the month calendar.
#include "platform.h"
#include "vemo_main.h"

int main(int argc, char** argv) {
    std_descriptors_open();
    return vemo_main(argc, argv);
}
