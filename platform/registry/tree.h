// The settings as a tree of keys in memory: what the file holds, and what each change edits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wintypes.h"

namespace registry {

// `data` holds exactly the bytes the query calls hand out: string kinds end with their NUL.
struct Value {
    std::string name;
    DWORD type = 0;
    std::string data;
};

bool IsValidKeyName(std::string_view name);
bool IsValidValueName(std::string_view name);

// The bytes kept for `raw` set as `type`: a string is cut at its first NUL and ends with one; a
// list of strings ends at its first empty string and then with an extra NUL. Nothing when
// `raw` cannot be kept as `type` (text that is not UTF-8, a DWORD that is not four bytes).
std::optional<std::string> StoredData(DWORD type, std::string_view raw);

class Key {
public:
    explicit Key(std::string name);
    // Takes the subkeys apart one level at a time, so that no depth of nesting can exhaust the
    // stack.
    ~Key();
    Key(Key&&) noexcept = default;
    Key& operator=(Key&&) noexcept = default;

    const std::string& Name() const { return m_name; }
    const std::vector<Value>& Values() const { return m_values; }
    const std::vector<std::unique_ptr<Key>>& Subkeys() const { return m_subkeys; }

    const Key* FindSubkey(std::string_view name) const;
    Key* FindSubkey(std::string_view name);
    // The subkey called `name`, added if missing; `created` says which happened.
    Key& OpenOrAddSubkey(std::string_view name, bool& created);
    bool RemoveSubkey(std::string_view name);

    const Value* FindValue(std::string_view name) const;
    // A value set again keeps its place and the case of its first name.
    void SetValue(std::string_view name, DWORD type, std::string data);
    bool RemoveValue(std::string_view name);

    void Clear();

    // For reading a whole file in one pass, whatever order its sections come in: the reader
    // finds keys and values by a map of its own, adds what is new last, and puts every key's
    // subkeys in order once it is done, before any other call.
    Key& AppendSubkey(std::string name);
    std::size_t AppendValue(std::string name, DWORD type, std::string data);
    void ReplaceValue(std::size_t index, DWORD type, std::string data);
    // Sorts the subkeys of this key and of every key below it.
    void PutSubkeysInOrder();

private:
    std::vector<std::unique_ptr<Key>>::const_iterator SubkeyPosition(const std::string& foldedName) const;

    std::string m_name;
    std::string m_foldedName;
    std::vector<Value> m_values;                  // in the order first set
    std::vector<std::unique_ptr<Key>> m_subkeys;  // in the order of their folded names
};

enum class Root { ClassesRoot, CurrentUser, LocalMachine };
inline constexpr std::array<Root, 3> kRoots{Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine};

// The name sections of the file start with, e.g. "HKEY_CURRENT_USER".
std::string_view RootName(Root root);
std::optional<Root> RootFromName(std::string_view name);
// HKEY_LOCAL_MACHINE belongs to no one user, so no program may change it through the store.
bool IsWritableRoot(Root root);

class Tree {
public:
    Tree();

    Key& RootKey(Root root) { return m_roots[static_cast<std::size_t>(root)]; }
    const Key& RootKey(Root root) const { return m_roots[static_cast<std::size_t>(root)]; }
    // The key at `path` below `root`, or null when any part of it is missing.
    Key* Find(Root root, const std::vector<std::string>& path);
    const Key* Find(Root root, const std::vector<std::string>& path) const;

    // When the file these settings came from was last written, in nanoseconds since 1970
    // (0 when there was no file).
    std::int64_t WriteTimeNs() const { return m_writeTimeNs; }
    void SetWriteTimeNs(std::int64_t ns) { m_writeTimeNs = ns; }

private:
    std::array<Key, 3> m_roots;
    std::int64_t m_writeTimeNs{0};
};

}  // namespace registry
