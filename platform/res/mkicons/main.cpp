// mkicons: writes the programs' icon files, the same bytes on every run.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "res/mkicons/icon_art.h"
#include "res/mkicons/letter_tile_art.h"

namespace {

struct IconKind {
    std::string_view name;
    std::function<std::vector<mkicons::IconImage>()> draw;
};

// Both the lookup in main and the list in the messages come from this table, so a new kind needs
// just a row here. The lambdas bind the colour, which gives every entry the same call without
// arguments.
const IconKind kKinds[] = {
    {"app", mkicons::ApplicationIcon},
    {"document", mkicons::DocumentIcon},
    {"tile-purple", [] { return mkicons::LetterTileIcon(mkicons::Color::DarkMagenta); }},
    {"tile-green", [] { return mkicons::LetterTileIcon(mkicons::Color::Green); }},
    {"tile-blue", [] { return mkicons::LetterTileIcon(mkicons::Color::Blue); }},
};

// "app, document, ... or tile-blue", for messages.
std::string KindList()
{
    std::string list;
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        // The last name is joined with "or", the earlier ones with commas: "app, document,
        // tile-purple, tile-green or tile-blue".
        if (i > 0)
            list += i + 1 == std::size(kKinds) ? " or " : ", ";
        list += kKinds[i].name;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    // The program's own name counts as an argument. Bad arguments exit with 2, a failed write with
    // 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkicons <kind> <out.ico>, the kind being %s\n", KindList().c_str());
        return 2;
    }
    const std::string_view kind = argv[1];
    const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const IconKind& candidate) { return candidate.name == kind; });
    if (found == std::end(kKinds)) {
        std::fprintf(stderr, "mkicons: unknown icon '%s' (%s)\n", argv[1], KindList().c_str());
        return 2;
    }
    const std::vector<BYTE> file = mkicons::WriteIconFile(found->draw());
    // Opened only once the kind is known, so a mistyped kind leaves an existing file alone. Binary
    // mode keeps the platform from expanding 0x0A bytes into line ends.
    std::ofstream out{argv[2], std::ios::binary | std::ios::trunc};
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers those as well.
    if (!out.flush()) {
        std::fprintf(stderr, "mkicons: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
