// The table of open keys. A handle names a slot of the table together with the slot's
// generation, so a closed handle, or one never handed out, is refused rather than followed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "registry/tree.h"
#include "winreg.h"

namespace registry {

// An open key is its path, not the key itself: other programs replace the whole tree whenever
// they change the file, and a key deleted meanwhile is then simply not found on that path.
struct OpenKey {
    Root root = Root::CurrentUser;
    std::vector<std::string> path;
    REGSAM access = 0;
};

// The access a key below `root` is opened with when `desired` is asked for.
REGSAM GrantedAccess(Root root, REGSAM desired);

HKEY AddOpenKey(OpenKey key);
// The key `handle` stands for, predefined or open; nothing for any other handle.
std::optional<OpenKey> FindOpenKey(HKEY handle);
// False when `handle` is not open. A predefined key is never closed.
bool CloseOpenKey(HKEY handle);

}  // namespace registry
