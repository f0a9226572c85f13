// The settings file: what parses is written, and the written text parses to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry/format.h"

namespace {

// Turns the bytes into a tree, the tree into text and that text into a second tree, and aborts if
// the second tree cannot be read or writes different text.
constexpr std::size_t kMaxInput = 256 * 1024;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "settings_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    registry::Tree tree;
    // ParseExport returns an error on failure and nothing on success, so a true result means
    // refused input, which is no failure here.
    if (registry::ParseExport(std::string_view{reinterpret_cast<const char*>(data), size}, tree))
        return 0;
    const std::string written = registry::SerializeExport(tree);
    registry::Tree again;
    if (const auto error = registry::ParseExport(written, again)) {
        std::fprintf(stderr, "line %d: %s\n", error->line, error->reason.c_str());
        Fail("the written text does not parse");
    }
    // The two written texts are compared, not the input, whose layout may differ.
    if (registry::SerializeExport(again) != written)
        Fail("the written text, parsed and written again, differs");
    return 0;
}
