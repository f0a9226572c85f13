// The items of a list box. Items are kept in order in a vector of blocks, so inserting or
// deleting anywhere moves at most one block's items and a list of tens of thousands fills in
// about the time it takes to copy the strings. Sorted items compare without regard to case
// (common/text_case.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wintypes.h"

namespace user::listbox {

struct Item {
    std::string text;
    ULONG_PTR data{0};
};

class ItemList {
public:
    int Count() const { return m_count; }
    const Item& At(int index) const;
    Item& At(int index);
    void Insert(int index, Item item);
    void Erase(int index);
    void Clear();
    void Reserve(int count);
    // Where `text` goes to keep the items sorted: after every item that compares equal.
    int SortedPosition(std::string_view text) const;
    // The first item after `start`, going round to the beginning, for which `match` holds;
    // with `start` -1 the search begins at the first item. -1 when none does.
    template <typename Match>
    int FindAfter(int start, Match match) const;

private:
    static constexpr std::size_t kBlock = 128;  // a block splits when it reaches twice this

    struct Place {
        std::size_t block;
        std::size_t offset;
    };
    Place Locate(int index) const;
    int StartOf(std::size_t block) const;
    void RefreshStarts() const;
    void ShiftStarts(std::size_t block, int by);

    std::vector<std::vector<Item>> m_blocks;
    mutable std::vector<int> m_starts;  // the index of each block's first item
    mutable bool m_startsValid{true};
    int m_count{0};
};

template <typename Match>
int ItemList::FindAfter(int start, Match match) const
{
    if (m_count == 0)
        return -1;
    int first = (start < 0 || start >= m_count - 1) ? 0 : start + 1;
    // Two passes over the blocks: from `first` to the end, then from the beginning up to it.
    for (int pass = 0; pass < 2; ++pass) {
        int from = pass == 0 ? first : 0;
        int to = pass == 0 ? m_count : first;
        if (from >= to)
            continue;
        Place p = Locate(from);
        int index = from;
        for (std::size_t b = p.block; b < m_blocks.size() && index < to; ++b) {
            const auto& block = m_blocks[b];
            for (std::size_t i = (b == p.block ? p.offset : 0); i < block.size() && index < to; ++i, ++index)
                if (match(block[i]))
                    return index;
        }
    }
    return -1;
}

}  // namespace user::listbox
