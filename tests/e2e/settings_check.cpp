// Reads a settings file with the store's own parser: status 0 when it is a well-formed export,
// 1 with the line and the reason when it is not, 2 when it cannot be read.
//
//   settings_check <registry.reg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "registry/format.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <registry.reg>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    registry::Tree tree;
    if (std::optional<registry::ParseError> error = registry::ParseExport(text, tree)) {
        std::printf("%s:%d: %s\n", argv[1], error->line, error->reason.c_str());
        return 1;
    }
    return 0;
}
