// The registry calls that open, close, delete and describe keys.
#include <algorithm>

#include "registry/api_support.h"
#include "registry/store.h"

using namespace registry;

namespace {

// The path of the key holding `key`, which must not be a root.
std::vector<std::string> ParentPath(const OpenKey& key)
{
    // The path must have at least one name, since `end() - 1` on an empty vector is undefined;
    // RemoveKey turns roots away before it calls this. A path of {"Software", "App"} gives
    // {"Software"}, and a path of one name gives an empty path, which stands for the root itself.
    return std::vector<std::string>(key.path.begin(), key.path.end() - 1);
}

// Tells a dead handle from a missing subkey: ERROR_KEY_DELETED when `parent` itself is gone,
// ERROR_FILE_NOT_FOUND when just `opened` is. RegCreateKeyExA relies on the difference, because it
// goes on to create keys on the second status alone.
LSTATUS OpenExisting(const OpenKey& parent, const OpenKey& opened)
{
    return ReadSettings([&](const Tree& tree) {
        if (tree.Find(parent.root, parent.path) == nullptr)
            return ERROR_KEY_DELETED;
        return tree.Find(opened.root, opened.path) != nullptr ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

// Removes `target` from below its parent; `mayHaveSubkeys` tells a tree from a single key.
LSTATUS RemoveKey(const OpenKey& handleKey, const OpenKey& target, bool mayHaveSubkeys)
{
    // Refused before ChangeSettings, so no lock is taken for it. It also guards ParentPath and
    // `path.back()` below, which both need a path that is not empty.
    if (target.path.empty() || !IsWritableRoot(target.root))
        return ERROR_ACCESS_DENIED;
    return ChangeSettings([&](Tree& tree) {
        // The handle's key is looked up first so that a stale handle reports ERROR_KEY_DELETED
        // rather than a missing subkey. When the handle's own key is the target, both paths are
        // the same.
        if (tree.Find(handleKey.root, handleKey.path) == nullptr)
            return ERROR_KEY_DELETED;
        Key* owner = tree.Find(target.root, ParentPath(target));
        const Key* victim = owner != nullptr ? owner->FindSubkey(target.path.back()) : nullptr;
        if (victim == nullptr)
            return ERROR_FILE_NOT_FOUND;
        // Each refusal comes before the removal, as ChangeSettings requires a failing change to
        // leave the tree untouched.
        if (!mayHaveSubkeys && !victim->Subkeys().empty())
            return ERROR_ACCESS_DENIED;
        owner->RemoveSubkey(target.path.back());
        return ERROR_SUCCESS;
    });
}

}  // namespace

// Tries a plain open first and takes the change lock just when the key is missing. The handle is
// added after the change has succeeded, so a failed save leaves `*result` null and no entry in the
// handle table.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD options, REGSAM desired,
                        const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    if (LSTATUS status = UseHandle(key, 0, parent))
        return status;
    std::optional<std::vector<std::string>> names = SplitSubkeyPath(subKey);
    // A null `subKey` is an error here, while an empty one opens the handle's own key again under
    // a new handle.
    if (subKey == nullptr || options != REG_OPTION_NON_VOLATILE || !names)
        return ERROR_INVALID_PARAMETER;
    OpenKey opened = Below(parent, *names, desired);

    // Most calls open a key that is there already, which needs neither the lock nor a write.
    bool created = false;
    LSTATUS status = OpenExisting(parent, opened);
    if (status == ERROR_FILE_NOT_FOUND) {
        // The right to create is asked for when something has to be created, so a handle without
        // it can still open existing keys through this call. Predefined keys of roots that are not
        // writable lack this right, because GrantedAccess cuts them down to KEY_READ.
        if ((parent.access & KEY_CREATE_SUB_KEY) == 0)
            return ERROR_ACCESS_DENIED;
        status = ChangeSettings([&](Tree& tree) {
            // The tree is searched again because another program may have changed the file since
            // OpenExisting looked. If it deleted the parent, the call fails; if it created the
            // same key, the loop finds it and `created` stays false.
            Key* current = tree.Find(parent.root, parent.path);
            if (current == nullptr)
                return ERROR_KEY_DELETED;
            // Missing keys along the path are made too. For A\B\C with A present, `made` is false,
            // true, true, and `created` ends true. Nothing in the loop returns an error, so a
            // partly built path is not left behind by a failing change.
            for (const std::string& name : *names) {
                bool made = false;
                current = &current->OpenOrAddSubkey(name, made);
                created = created || made;
            }
            return ERROR_SUCCESS;
        });
    }
    if (status != ERROR_SUCCESS)
        return status;
    *result = AddOpenKey(std::move(opened));
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    // RegCreateKeyExA refuses a null name, so that case has to be settled here. The caller gets
    // the same handle back, not a second one: closing `*result` closes `key` as well, unless it is
    // predefined.
    if (subKey == nullptr || *subKey == '\0') {
        OpenKey open;
        LSTATUS status = UseHandle(key, 0, open);
        *result = status == ERROR_SUCCESS ? key : nullptr;
        return status;
    }
    return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, nullptr, result,
                           nullptr);
}

// The parent handle needs no particular right, as the handle is resolved with 0. Since an open key
// is held as a path, success says that the key existed during this call; a later call may still
// report ERROR_KEY_DELETED.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    if (LSTATUS status = UseHandle(key, 0, parent))
        return status;
    std::optional<std::vector<std::string>> names = SplitSubkeyPath(subKey);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    OpenKey opened = Below(parent, *names, desired);
    if (LSTATUS status = OpenExisting(parent, opened))
        return status;
    *result = AddOpenKey(std::move(opened));
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    // As in RegCreateKeyA, no new handle is made, whereas RegOpenKeyExA adds an entry to the table
    // for each key it opens.
    if (subKey == nullptr || *subKey == '\0') {
        OpenKey open;
        LSTATUS status = UseHandle(key, 0, open);
        *result = status == ERROR_SUCCESS ? key : nullptr;
        return status;
    }
    return RegOpenKeyExA(key, subKey, 0, MAXIMUM_ALLOWED, result);
}

LSTATUS RegCloseKey(HKEY key)
{
    // A predefined key reports success and stays usable. Closing an ordinary handle twice fails
    // the second time, as the first close removed it from the table.
    return CloseOpenKey(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, 0, open))
        return status;
    std::optional<std::vector<std::string>> names = SplitSubkeyPath(subKey);
    // Null is refused, but an empty string is accepted and means the key the handle stands for.
    if (subKey == nullptr || !names)
        return ERROR_INVALID_PARAMETER;
    // Deleting the handle's own key takes the right to delete it.
    if (names->empty() && (open.access & DELETE) == 0)
        return ERROR_ACCESS_DENIED;
    // The 0 asks for no access: the result serves as a path and is not turned into a handle. With
    // `false`, a key that still has subkeys is refused with ERROR_ACCESS_DENIED.
    return RemoveKey(open, Below(open, *names, 0), false);
}

LSTATUS RegDeleteTreeA(HKEY key, LPCSTR subKey)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, 0, open))
        return status;
    std::optional<std::vector<std::string>> names = SplitSubkeyPath(subKey);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    // With a name, the named key goes together with what is below it. Without one, the handle's
    // key is emptied but stays, so the handle remains usable.
    if (!names->empty())
        return RemoveKey(open, Below(open, *names, 0), true);
    // This branch does not pass through RemoveKey and its root check. A predefined root that is
    // not writable is stopped here instead, since KEY_READ does not include KEY_SET_VALUE.
    if ((open.access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    return ChangeSettings([&](Tree& tree) {
        Key* emptied = tree.Find(open.root, open.path);
        if (emptied == nullptr)
            return ERROR_KEY_DELETED;
        emptied->Clear();
        return ERROR_SUCCESS;
    });
}

// Callers count `index` up from 0 until ERROR_NO_MORE_ITEMS. Each call reads the settings afresh
// and keeps no position, so keys added or deleted between calls can shift the others, and a caller
// that deletes while counting up may skip some.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass,
                      LPDWORD classSize, PFILETIME lastWriteTime)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_ENUMERATE_SUB_KEYS, open))
        return status;
    if (name == nullptr || nameSize == nullptr || (keyClass != nullptr && classSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    return ReadSettings([&](const Tree& tree) {
        const Key* parent = tree.Find(open.root, open.path);
        if (parent == nullptr)
            return ERROR_KEY_DELETED;
        if (index >= parent->Subkeys().size())
            return ERROR_NO_MORE_ITEMS;
        // If the name cannot be copied, the call ends before the class and the time are written.
        if (LSTATUS status = CopyName(parent->Subkeys()[index]->Name(), name, nameSize))
            return status;
        // Keys have no class here: it is always empty.
        if (keyClass != nullptr) {
            if (LSTATUS status = CopyName("", keyClass, classSize))
                return status;
        }
        // The time is that of the whole settings file, so all keys show the same one, and a change
        // to one key moves it for the others.
        if (lastWriteTime != nullptr)
            *lastWriteTime = FileTimeOf(tree.WriteTimeNs());
        return ERROR_SUCCESS;
    });
}

LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                         LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                         PFILETIME lastWriteTime)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_QUERY_VALUE, open))
        return status;
    if (keyClass != nullptr && classSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    return ReadSettings([&](const Tree& tree) {
        const Key* found = tree.Find(open.root, open.path);
        if (found == nullptr)
            return ERROR_KEY_DELETED;
        if (keyClass != nullptr) {
            if (LSTATUS status = CopyName("", keyClass, classSize))
                return status;
        }
        // Callers pass null for the figures they do not want.
        const auto store = [](LPDWORD out, std::size_t number) {
            if (out != nullptr)
                *out = static_cast<DWORD>(number);
        };
        // Lengths leave out the terminating null: subkeys "Main" and "Display" give 7, so the
        // caller needs a buffer of 8. Without subkeys or values the maxima stay 0.
        std::size_t longestSubkey = 0;
        for (const auto& subkey : found->Subkeys())
            longestSubkey = std::max(longestSubkey, subkey->Name().size());
        std::size_t longestName = 0;
        std::size_t largestData = 0;
        for (const Value& value : found->Values()) {
            longestName = std::max(longestName, value.name.size());
            largestData = std::max(largestData, value.data.size());
        }
        store(subKeys, found->Subkeys().size());
        store(maxSubKeyLength, longestSubkey);
        store(maxClassLength, 0);
        store(values, found->Values().size());
        store(maxValueNameLength, longestName);
        store(maxValueLength, largestData);
        store(securityDescriptorSize, 0);
        if (lastWriteTime != nullptr)
            *lastWriteTime = FileTimeOf(tree.WriteTimeNs());
        return ERROR_SUCCESS;
    });
}

// Checking the handle is enough, because ChangeSettings has replaced the file by the time it
// returns. Within a transaction the write waits for its end, and this call does not bring it
// forward.
LSTATUS RegFlushKey(HKEY key)
{
    OpenKey open;
    return UseHandle(key, 0, open);
}
