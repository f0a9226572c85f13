/*
 * Holds registry keys as a tree of owned nodes and decides which names and data are fit to be
 * stored in it. Each key caches its folded name and keeps its subkeys sorted by it, so lookup,
 * insertion and removal share one binary search, while values stay in insertion order and are
 * scanned. The append calls check neither order nor duplicates, so a bulk load must end with
 * PutSubkeysInOrder before anything searches the subkeys. Key itself validates nothing: the free
 * functions at the top do that for callers.
 */
#include "registry/tree.h"

#include <algorithm>

#include "common/utf8.h"
#include "registry/text.h"
#include "winreg.h"

namespace registry {

namespace {

bool IsValidName(std::string_view name, std::size_t maxLength)
{
    // The length counts UTF-8 bytes, so a two-byte letter uses up two of maxLength. NUL needs its
    // own test because it is a valid UTF-8 character.
    return name.size() <= maxLength && name.find('\0') == std::string_view::npos && utf8::IsValid(name);
}

}  // namespace

bool IsValidKeyName(std::string_view name)
{
    // A backslash separates the keys of a registry path, so it cannot be part of one name.
    return !name.empty() && name.find('\\') == std::string_view::npos && IsValidName(name, REG_MAX_KEY_NAME_LENGTH);
}

bool IsValidValueName(std::string_view name)
{
    // The empty name passes here, unlike for keys: the registry uses it for a key's default value.
    return IsValidName(name, REG_MAX_VALUE_NAME_LENGTH);
}

std::optional<std::string> StoredData(DWORD type, std::string_view raw)
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // Without a NUL, find gives npos and substr keeps all of raw. Bytes after the first NUL
        // are dropped before the UTF-8 check, so they cannot fail it.
        std::string_view text = raw.substr(0, raw.find('\0'));
        if (!utf8::IsValid(text))
            return std::nullopt;
        std::string stored(text);
        stored += '\0';
        return stored;
    }
    case REG_MULTI_SZ: {
        std::string stored;
        std::size_t pos = 0;
        while (pos < raw.size()) {
            // The last item may lack its NUL: min turns npos into the end of raw, and pos then
            // lands one past it, which ends the loop.
            std::size_t end = std::min(raw.find('\0', pos), raw.size());
            if (end == pos)
                break;
            std::string_view item = raw.substr(pos, end - pos);
            if (!utf8::IsValid(item))
                return std::nullopt;
            stored += item;
            stored += '\0';
            pos = end + 1;
        }
        // Added even when no item was kept: empty raw is stored as a single NUL, and a lone "a" as
        // the letter and two NULs.
        stored += '\0';
        return stored;
    }
    case REG_DWORD:
        if (raw.size() != sizeof(DWORD))
            return std::nullopt;
        return std::string(raw);
    default:
        return std::string(raw);
    }
}

Key::Key(std::string name) : m_name(std::move(name)), m_foldedName(FoldCase(m_name)) {}

Key::~Key()
{
    std::vector<std::unique_ptr<Key>> pending = std::move(m_subkeys);
    while (!pending.empty()) {
        std::unique_ptr<Key> key = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<Key>& subkey : key->m_subkeys)
            pending.push_back(std::move(subkey));
        // The moved-from pointers are null but still counted, and the destructor of this key would
        // queue and follow them if they stayed.
        key->m_subkeys.clear();
    }
}

std::vector<std::unique_ptr<Key>>::const_iterator Key::SubkeyPosition(const std::string& foldedName) const
{
    // Gives the match or, failing that, the place where the name belongs, so callers must still
    // compare the folded name.
    return std::lower_bound(m_subkeys.begin(), m_subkeys.end(), foldedName,
                            [](const std::unique_ptr<Key>& key, const std::string& folded) {
                                return key->m_foldedName < folded;
                            });
}

const Key* Key::FindSubkey(std::string_view name) const
{
    std::string folded = FoldCase(name);
    auto it = SubkeyPosition(folded);
    return (it != m_subkeys.end() && (*it)->m_foldedName == folded) ? it->get() : nullptr;
}

Key* Key::FindSubkey(std::string_view name)
{
    return const_cast<Key*>(static_cast<const Key*>(this)->FindSubkey(name));
}

Key& Key::OpenOrAddSubkey(std::string_view name, bool& created)
{
    std::string folded = FoldCase(name);
    auto it = SubkeyPosition(folded);
    // A key already there keeps the case of its own name. A new one goes in at the lower bound,
    // which keeps the order without a sort.
    created = it == m_subkeys.end() || (*it)->m_foldedName != folded;
    if (created)
        it = m_subkeys.insert(it, std::make_unique<Key>(std::string(name)));
    return **it;
}

bool Key::RemoveSubkey(std::string_view name)
{
    std::string folded = FoldCase(name);
    auto it = SubkeyPosition(folded);
    if (it == m_subkeys.end() || (*it)->m_foldedName != folded)
        return false;
    m_subkeys.erase(it);
    return true;
}

const Value* Key::FindValue(std::string_view name) const
{
    auto it = std::find_if(m_values.begin(), m_values.end(),
                           [&](const Value& value) { return NamesEqual(value.name, name); });
    return it != m_values.end() ? &*it : nullptr;
}

void Key::SetValue(std::string_view name, DWORD type, std::string data)
{
    auto it = std::find_if(m_values.begin(), m_values.end(),
                           [&](const Value& value) { return NamesEqual(value.name, name); });
    if (it != m_values.end()) {
        it->type = type;
        it->data = std::move(data);
        return;
    }
    m_values.push_back(Value{std::string(name), type, std::move(data)});
}

bool Key::RemoveValue(std::string_view name)
{
    auto it = std::find_if(m_values.begin(), m_values.end(),
                           [&](const Value& value) { return NamesEqual(value.name, name); });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

void Key::Clear()
{
    m_values.clear();
    m_subkeys.clear();
}

Key& Key::AppendSubkey(std::string name)
{
    m_subkeys.push_back(std::make_unique<Key>(std::move(name)));
    return *m_subkeys.back();
}

// Returns an index because a later append may move the values to new storage. ReplaceValue takes
// it without a range check, and RemoveValue shifts the indexes behind the one removed.
std::size_t Key::AppendValue(std::string name, DWORD type, std::string data)
{
    m_values.push_back(Value{std::move(name), type, std::move(data)});
    return m_values.size() - 1;
}

void Key::ReplaceValue(std::size_t index, DWORD type, std::string data)
{
    m_values[index].type = type;
    m_values[index].data = std::move(data);
}

void Key::PutSubkeysInOrder()
{
    // The stack of pointers stays good during the sorts, which move the owning pointers and not
    // the keys.
    std::vector<Key*> pending{this};
    while (!pending.empty()) {
        Key* key = pending.back();
        pending.pop_back();
        std::sort(key->m_subkeys.begin(), key->m_subkeys.end(),
                  [](const std::unique_ptr<Key>& a, const std::unique_ptr<Key>& b) {
                      return a->m_foldedName < b->m_foldedName;
                  });
        for (const std::unique_ptr<Key>& subkey : key->m_subkeys)
            pending.push_back(subkey.get());
    }
}

std::string_view RootName(Root root)
{
    switch (root) {
    case Root::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case Root::CurrentUser:
        return "HKEY_CURRENT_USER";
    case Root::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    }
    return {};
}

std::optional<Root> RootFromName(std::string_view name)
{
    for (Root root : kRoots) {
        if (NamesEqual(name, RootName(root)))
            return root;
    }
    return std::nullopt;
}

bool IsWritableRoot(Root root)
{
    return root != Root::LocalMachine;
}

// The order must follow Root, whose values RootKey uses as indexes: CurrentUser is 1 and so finds
// the second key.
Tree::Tree()
    : m_roots{Key{std::string(RootName(Root::ClassesRoot))}, Key{std::string(RootName(Root::CurrentUser))},
              Key{std::string(RootName(Root::LocalMachine))}}
{
}

Key* Tree::Find(Root root, const std::vector<std::string>& path)
{
    return const_cast<Key*>(static_cast<const Tree*>(this)->Find(root, path));
}

const Key* Tree::Find(Root root, const std::vector<std::string>& path) const
{
    // An empty path gives the root key itself.
    const Key* key = &RootKey(root);
    for (const std::string& name : path) {
        key = key->FindSubkey(name);
        if (key == nullptr)
            return nullptr;
    }
    return key;
}

}  // namespace registry
