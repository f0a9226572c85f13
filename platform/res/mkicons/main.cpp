// mkicons: writes the programs' icon files, the same bytes on every run.
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "res/mkicons/icon_art.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: mkicons app|document <out.ico>\n", stderr);
        return 2;
    }
    const std::string_view kind = argv[1];
    std::vector<mkicons::IconImage> images;
    if (kind == "app") {
        images = mkicons::ApplicationIcon();
    } else if (kind == "document") {
        images = mkicons::DocumentIcon();
    } else {
        std::fprintf(stderr, "mkicons: unknown icon '%s' (app or document)\n", argv[1]);
        return 2;
    }
    const std::vector<BYTE> file = mkicons::WriteIconFile(images);
    std::ofstream out{argv[2], std::ios::binary | std::ios::trunc};
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "mkicons: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
