// The entry point of vemo, the month calendar.
#include "vemo_main.h"

int main(int argc, char** argv) { return vemo_main(argc, argv); }
