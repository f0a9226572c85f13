// The registry calls that read, write and list values.
#include "registry/api_support.h"
#include "registry/store.h"

using namespace registry;

namespace {

// A null value name names the key's default value, as an empty one does.
std::string_view ValueName(LPCSTR valueName)
{
    // The view points into the caller's string, which is fine while the call runs. The null test
    // is needed because a string_view cannot be built from a null pointer.
    return valueName != nullptr ? std::string_view(valueName) : std::string_view{};
}

}  // namespace

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_QUERY_VALUE, open))
        return status;
    // `data` without a size is refused, since nothing would say how much fits. Both may be null
    // when the caller just wants to know whether the value exists, or its type.
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    return ReadSettings([&](const Tree& tree) {
        const Key* found = tree.Find(open.root, open.path);
        if (found == nullptr)
            return ERROR_KEY_DELETED;
        const Value* value = found->FindValue(ValueName(valueName));
        if (value == nullptr)
            return ERROR_FILE_NOT_FOUND;
        // Set before the data is copied, so the caller learns the type even when CopyData fails.
        if (type != nullptr)
            *type = value->type;
        return CopyData(value->data, data, dataSize);
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_SET_VALUE, open))
        return status;
    std::string_view name = ValueName(valueName);
    // Null data is accepted with a size of 0 and stored as an empty run of bytes.
    if (!IsValidValueName(name) || (data == nullptr && dataSize != 0))
        return ERROR_INVALID_PARAMETER;
    // The data is checked and converted before ChangeSettings, so input that StoredData rejects is
    // refused without locking or reading the file.
    std::optional<std::string> stored =
        StoredData(type, std::string_view(reinterpret_cast<const char*>(data), data != nullptr ? dataSize : 0));
    if (!stored)
        return ERROR_INVALID_PARAMETER;
    return ChangeSettings([&](Tree& tree) {
        Key* found = tree.Find(open.root, open.path);
        if (found == nullptr)
            return ERROR_KEY_DELETED;
        // An existing value may be set to what it already holds: the exported text then comes out
        // the same and the file is not rewritten.
        found->SetValue(name, type, *stored);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_SET_VALUE, open))
        return status;
    return ChangeSettings([&](Tree& tree) {
        Key* found = tree.Find(open.root, open.path);
        if (found == nullptr)
            return ERROR_KEY_DELETED;
        // A value that is not there makes the change fail, so nothing is written. A null name
        // removes the default value.
        return found->RemoveValue(ValueName(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize)
{
    OpenKey open;
    if (LSTATUS status = UseHandle(key, KEY_QUERY_VALUE, open))
        return status;
    if (valueName == nullptr || valueNameSize == nullptr || (data != nullptr && dataSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    return ReadSettings([&](const Tree& tree) {
        const Key* found = tree.Find(open.root, open.path);
        if (found == nullptr)
            return ERROR_KEY_DELETED;
        // The index is checked against the values as they are now, so a key without values ends
        // the listing at index 0.
        if (index >= found->Values().size())
            return ERROR_NO_MORE_ITEMS;
        const Value& value = found->Values()[index];
        // The name goes first: if it does not fit, type and data stay untouched. If the data does
        // not fit, name and type have already been written, and the caller can repeat the same
        // index with a larger buffer, after setting both sizes again.
        if (LSTATUS status = CopyName(value.name, valueName, valueNameSize))
            return status;
        if (type != nullptr)
            *type = value.type;
        return CopyData(value.data, data, dataSize);
    });
}
