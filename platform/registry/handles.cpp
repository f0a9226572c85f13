#include "registry/handles.h"

#include <cstdint>
#include <mutex>

namespace registry {

namespace {

static_assert(sizeof(ULONG_PTR) >= 8, "a key handle keeps its slot's generation in its upper 32 bits");

// Generations stay below 2^31, so no handle has the top bit the predefined keys have.
constexpr std::uint32_t kLastGeneration = 0x7FFFFFFF;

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
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.key = std::move(key);
        return reinterpret_cast<HKEY>((static_cast<ULONG_PTR>(slot.generation) << 32) | index);
    }

    std::optional<OpenKey> Find(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        const Slot* slot = SlotOf(handle);
        return slot != nullptr ? slot->key : std::nullopt;
    }

    bool Close(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        Slot* slot = SlotOf(handle);
        if (slot == nullptr)
            return false;
        slot->key.reset();
        slot->generation = slot->generation == kLastGeneration ? 1 : slot->generation + 1;
        m_free.push_back(static_cast<std::uint32_t>(slot - m_slots.data()));
        return true;
    }

private:
    struct Slot {
        std::optional<OpenKey> key;  // none while the slot is free
        std::uint32_t generation = 1;
    };

    Slot* SlotOf(HKEY handle)
    {
        ULONG_PTR value = reinterpret_cast<ULONG_PTR>(handle);
        ULONG_PTR index = value & 0xFFFFFFFF;
        ULONG_PTR generation = value >> 32;
        if (index >= m_slots.size())
            return nullptr;
        Slot& slot = m_slots[index];
        return (slot.key && slot.generation == generation) ? &slot : nullptr;
    }

    std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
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
