// A table of objects reached through handles that carry the slot's generation, so a handle
// kept after its object is gone is refused rather than followed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace user {

template <typename T>
class HandleTable {
public:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

    // Stores `object` and returns its handle value (never 0).
    std::uintptr_t Add(T* object)
    {
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back(Slot{});
            if (index == 0) {  // slot 0 is never used, so no handle is 0
                index = 1;
                m_slots.push_back(Slot{});
            }
        }
        Slot& slot = m_slots[index];
        slot.object = object;
        return (static_cast<std::uintptr_t>(slot.generation) << kIndexBits) | index;
    }

    T* Find(std::uintptr_t handle) const
    {
        std::uint32_t index = static_cast<std::uint32_t>(handle & kIndexMask);
        if (index == 0 || index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index];
        if (slot.object == nullptr || slot.generation != (handle >> kIndexBits))
            return nullptr;
        return slot.object;
    }

    void Remove(std::uintptr_t handle)
    {
        if (Find(handle) == nullptr)
            return;
        std::uint32_t index = static_cast<std::uint32_t>(handle & kIndexMask);
        Slot& slot = m_slots[index];
        slot.object = nullptr;
        slot.generation = (slot.generation + 1) & 0xfff;
        if (slot.generation == 0)
            slot.generation = 1;
        m_free.push_back(index);
    }

private:
    struct Slot {
        T* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

}  // namespace user
