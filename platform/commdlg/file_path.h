// Paths as the file dialogs treat them: text only, so a symbolic link keeps the name the user
// went through rather than where it leads.
#pragma once

#include <string>
#include <string_view>

namespace commdlg {

// `path` made absolute against `base` (itself absolute) and normalised: no ".", no "..", no
// empty parts, no trailing '/' except for the root itself.
std::string ResolvePath(std::string_view base, std::string_view path);
// Normalises an absolute path; a ".." above the root stays at the root.
std::string NormalizePath(std::string_view absolute);

// The last part of a normalised path ("" for the root), and the folder holding it ("/" for a
// part of the root).
std::string_view NameOf(std::string_view path);
std::string_view FolderOf(std::string_view path);

// Where the extension of `name` starts (after its '.'), or npos when it has none. A leading
// '.' marks a hidden name, not an extension: ".profile" has none.
std::size_t ExtensionStart(std::string_view name);

bool HasWildcards(std::string_view text);

// `text` without the spaces and tabs around it, as a typed name is taken.
std::string Trimmed(std::string_view text);

// The current directory, or "/" when it cannot be read.
std::string CurrentDirectory();

}  // namespace commdlg
