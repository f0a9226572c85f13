// The user's home folder, where the per-user folders of the XDG Base Directory rules are found
// when their variables do not name them.
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace common {

// $HOME when it is an absolute path, the user database's home folder otherwise; empty when
// neither gives one.
inline std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// $<variable> when it is an absolute path, else $HOME/<fallback> (e.g. ".config"), without
// trailing slashes (so the root is ""); nothing when there is no home folder either.
inline std::optional<std::string> UserFolder(const char* variable, const char* fallback)
{
    const auto trimmed = [](std::string folder) {
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        return folder;
    };
    const char* named = std::getenv(variable);
    if (named != nullptr && named[0] == '/')
        return trimmed(named);
    std::string home = HomeFolder();
    if (home.empty())
        return std::nullopt;
    return trimmed(home) + '/' + fallback;
}

}  // namespace common
