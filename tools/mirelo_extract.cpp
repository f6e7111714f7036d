// SPDX-License-Identifier: MIT
#include "ExtractTool.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Unsyncing from C stdio lets the C++ streams buffer on their own.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return mirelo::runExtractTool(args, std::cin, std::cout, std::cerr);
}
