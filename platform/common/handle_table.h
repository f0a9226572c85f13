// A table of objects reached through handles that carry the slot's generation, so a handle
// kept after its object is gone is refused rather than followed.
//
// A handle is the slot's index in its low `IndexBits` bits and the slot's generation above
// them. Slot 0 is never used and generations start at 1, so no handle is 0 and none is below
// 2^IndexBits. A slot's generation moves on each time its object leaves, and wraps from the
// largest value back to 1.
//
// `Holder` says who owns the objects: `T*` when they live elsewhere and the table only names
// them, `std::unique_ptr<T>` when the table owns them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace common {

template <typename Holder, unsigned IndexBits = 20, unsigned GenerationBits = 31>
class HandleTable {
public:
    using Object = typename std::pointer_traits<Holder>::element_type;

    static_assert(IndexBits >= 1 && GenerationBits >= 1, "a handle needs an index and a generation");
    static_assert(IndexBits + GenerationBits <= 8 * sizeof(std::uintptr_t), "a handle must fit a pointer");
    static_assert(IndexBits <= 32 && GenerationBits <= 32, "indices and generations are 32-bit numbers");

    static constexpr std::uint32_t kMaxIndex = static_cast<std::uint32_t>((std::uint64_t{1} << IndexBits) - 1);
    static constexpr std::uint32_t kMaxGeneration =
        static_cast<std::uint32_t>((std::uint64_t{1} << GenerationBits) - 1);

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    ~HandleTable() { Clear(); }

    // Stores `object` and answers its handle; 0 when every index a handle can carry is taken.
    std::uintptr_t Add(Holder object)
    {
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            std::size_t next = m_slots.empty() ? 1 : m_slots.size();
            if (next > kMaxIndex)
                return 0;
            m_slots.resize(next + 1);
            index = static_cast<std::uint32_t>(next);
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        return (static_cast<std::uintptr_t>(slot.generation) << IndexBits) | index;
    }

    // The object `handle` names while it is in the table; null for a stale or made-up handle.
    Object* Find(std::uintptr_t handle) const
    {
        const Slot* slot = SlotOf(handle);
        return slot != nullptr ? Raw(slot->object) : nullptr;
    }

    // How many objects the table holds.
    std::size_t Size() const { return m_slots.empty() ? 0 : m_slots.size() - 1 - m_free.size(); }

    // Calls `visit(handle, object)` for every object the table holds, in index order.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (std::uint32_t i = 1; i < m_slots.size(); ++i) {
            const Slot& slot = m_slots[i];
            if (slot.object != nullptr)
                visit((static_cast<std::uintptr_t>(slot.generation) << IndexBits) | i, *Raw(slot.object));
        }
    }

    // Takes the object out; its handle is stale before an owned object is destroyed, so a
    // destructor that looks handles up finds this one gone. False when `handle` names nothing.
    bool Remove(std::uintptr_t handle)
    {
        Slot* slot = SlotOf(handle);
        if (slot == nullptr)
            return false;
        [[maybe_unused]] Holder doomed = std::move(slot->object);
        slot->object = Holder{};
        slot->generation = Next(slot->generation);
        m_free.push_back(static_cast<std::uint32_t>(handle & kMaxIndex));
        return true;
    }

    // Every handle goes stale before any owned object is destroyed.
    void Clear()
    {
        std::vector<Holder> doomed;
        m_free.clear();
        for (std::uint32_t i = 1; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            if (slot.object != nullptr) {
                doomed.push_back(std::move(slot.object));
                slot.object = Holder{};
                slot.generation = Next(slot.generation);
            }
            m_free.push_back(i);
        }
    }

private:
    struct Slot {
        Holder object{};
        std::uint32_t generation = 1;
    };

    static Object* Raw(const Holder& object)
    {
        if constexpr (std::is_pointer_v<Holder>)
            return object;
        else
            return object.get();
    }

    static std::uint32_t Next(std::uint32_t generation) { return generation >= kMaxGeneration ? 1 : generation + 1; }

    const Slot* SlotOf(std::uintptr_t handle) const
    {
        auto index = static_cast<std::uint32_t>(handle & kMaxIndex);
        if (index == 0 || index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index];
        if (slot.object == nullptr || slot.generation != (handle >> IndexBits))
            return nullptr;
        return &slot;
    }

    Slot* SlotOf(std::uintptr_t handle) { return const_cast<Slot*>(std::as_const(*this).SlotOf(handle)); }

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

}  // namespace common
