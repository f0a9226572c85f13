#include "registry/handles.h"

#include <cstdint>
#include <memory>
#include <mutex>

#include "common/handle_table.h"

namespace registry {

namespace {

// Open keys belong to the process, as global memory does: the settings store is used with no
// window system started (the settings check), and a key opened before a start stays good after.
class KeyTable {
public:
    static KeyTable& Instance()
    {
        static KeyTable table;
        return table;
    }

    HKEY Add(OpenKey key)
    {
        std::lock_guard guard(m_mutex);
        return reinterpret_cast<HKEY>(m_keys.Add(std::make_unique<OpenKey>(std::move(key))));
    }

    std::optional<OpenKey> Find(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        const OpenKey* key = m_keys.Find(reinterpret_cast<ULONG_PTR>(handle));
        return key != nullptr ? std::optional<OpenKey>(*key) : std::nullopt;
    }

    bool Close(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        return m_keys.Remove(reinterpret_cast<ULONG_PTR>(handle));
    }

private:
    std::mutex m_mutex;
    // Generations stay below 2^31, so no handle has the top bit the predefined keys have.
    common::HandleTable<std::unique_ptr<OpenKey>, 32, 31> m_keys;
};

std::optional<Root> PredefinedRoot(HKEY handle)
{
    if (handle == HKEY_CLASSES_ROOT)
        return Root::ClassesRoot;
    if (handle == HKEY_CURRENT_USER)
        return Root::CurrentUser;
    if (handle == HKEY_LOCAL_MACHINE)
        return Root::LocalMachine;
    return std::nullopt;
}

}  // namespace

REGSAM GrantedAccess(Root root, REGSAM desired)
{
    REGSAM granted = (desired & MAXIMUM_ALLOWED) != 0 ? KEY_ALL_ACCESS : desired;
    return IsWritableRoot(root) ? granted : (granted & KEY_READ);
}

HKEY AddOpenKey(OpenKey key)
{
    return KeyTable::Instance().Add(std::move(key));
}

std::optional<OpenKey> FindOpenKey(HKEY handle)
{
    if (std::optional<Root> root = PredefinedRoot(handle))
        return OpenKey{*root, {}, GrantedAccess(*root, KEY_ALL_ACCESS)};
    return KeyTable::Instance().Find(handle);
}

bool CloseOpenKey(HKEY handle)
{
    return PredefinedRoot(handle) || KeyTable::Instance().Close(handle);
}

}  // namespace registry
