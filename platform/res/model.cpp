/*
 * Searches version strings and chooses among the translations of a resource, in both cases by
 * linear scans where the first match wins.
 */
#include "res/model.h"

#include <algorithm>

namespace res {

namespace {

// Drops the sub-language: 0x0409 and 0x0809 both give 0x09.
WORD PrimaryLanguage(LanguageId language) { return static_cast<WORD>(language & 0x3FF); }

}  // namespace

const std::string* VersionInfo::FindValue(std::string_view block, std::string_view key) const
{
    // A matching block without the key does not end the search. Keys, unlike blocks, must match in
    // case, and the answer points into this object.
    for (const VersionStringTable& table : stringTables) {
        if (!EqualsIgnoringCase(table.block, block))
            continue;
        for (const VersionString& value : table.values) {
            if (value.key == key)
                return &value.value;
        }
    }
    return nullptr;
}

std::size_t PickLanguage(const std::vector<LanguageId>& languages)
{
    const auto find = [&](auto&& matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < languages.size(); ++i) {
            if (matches(languages[i]))
                return i;
        }
        return std::nullopt;
    };
    if (auto exact = find([](LanguageId l) { return l == kLanguageEnglishUS; }))
        return *exact;
    if (auto neutral = find([](LanguageId l) { return l == kLanguageNeutral; }))
        return *neutral;
    if (auto primary = find([](LanguageId l) { return PrimaryLanguage(l) == PrimaryLanguage(kLanguageEnglishUS); }))
        return *primary;
    // An empty list also ends here, so callers must rule it out before using the index.
    return 0;
}

}  // namespace res
