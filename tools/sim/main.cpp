/*
 * Drops the program name and passes the other arguments to simMain, whose result is the exit code.
 */
#include "tools/sim/SimMain.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return updraft::sim::simMain(std::vector<std::string>(argv + 1, argv + argc));
}
