#include "run_shell.h"

int main(int argc, char** argv) { return shell::run_shell(argc, argv); }
