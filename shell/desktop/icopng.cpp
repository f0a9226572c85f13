// icopng: writes one image of an icon file, at a given size, as a PNG for a desktop's icon theme.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "icon_png.h"

// Exit status 2 means a malformed command line, 1 a failure to read, convert or write.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: icopng <icon.ico> <size> <out.png>\n");
        return 2;
    }
    std::ifstream in{argv[1], std::ios::binary};
    if (!in) {
        std::fprintf(stderr, "icopng: cannot read '%s'\n", argv[1]);
        return 1;
    }
    const std::vector<BYTE> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t used = 0;
    int size = 0;
    try {
        size = std::stoi(argv[2], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character outside the number: "48" ends at the terminator, while
    // "48px" ends at the p and is refused. Text without a number, or with one too large for int,
    // has thrown and left `used` at 0. Zero and negative sizes pass here and are refused by
    // IconAtSize.
    if (used == 0 || argv[2][used] != '\0') {
        std::fprintf(stderr, "icopng: '%s' is not a size in pixels\n", argv[2]);
        return 2;
    }
    std::string error;
    const auto image = desktop::IconAtSize(file, size, error);
    if (!image) {
        std::fprintf(stderr, "icopng: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!desktop::WritePng(*image, argv[3])) {
        std::fprintf(stderr, "icopng: cannot write '%s'\n", argv[3]);
        return 1;
    }
    return 0;
}
