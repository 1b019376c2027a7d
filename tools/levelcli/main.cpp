/*
 * Passes the arguments after the program name and the standard streams to levelcli::Run, whose
 * result is the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "LevelCli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return levelcli::Run(args, std::cin, std::cout, std::cerr);
}
