/*
 * Passes the arguments after the program name to runBankTool and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/bank/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return bank::runBankTool(arguments, std::cout, std::cerr);
}
