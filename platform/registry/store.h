// Where the settings live and how they are read and changed, so that programs sharing the file
// at the same time see each other's changes and never lose them.
#pragma once

#include <functional>
#include <string>

#include "registry/tree.h"
#include "winreg.h"

namespace winreg_internal {

// $XDG_CONFIG_HOME/winsys/registry.reg, where an unset, empty or relative XDG_CONFIG_HOME means
// $HOME/.config. Empty when the user has no home folder either.
std::string DefaultRegistryPath();
// The file the store uses: the one given to SetRegistryPath, or else the default.
std::string RegistryPath();
// Points the store at `path` (an empty path goes back to the default) and forgets what it
// read and reported before, e.g. to give each test a file of its own.
void SetRegistryPath(const std::string& path);

}  // namespace winreg_internal

namespace registry {

// Runs `read` on the settings as the file holds them now.
LSTATUS ReadSettings(const std::function<LSTATUS(const Tree&)>& read);

// Runs `change` on the settings as the file holds them now, while holding the lock that keeps
// other programs from changing them meanwhile. When `change` succeeds and altered anything, the
// file is replaced before this returns, or, within a transaction (Transact), when that ends.
// `change` must leave the tree untouched when it fails.
LSTATUS ChangeSettings(const std::function<LSTATUS(Tree&)>& change);

}  // namespace registry
