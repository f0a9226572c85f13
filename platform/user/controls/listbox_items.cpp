#include "user/controls/listbox_items.h"
#include "common/text_case.h"

#include <algorithm>

namespace user::listbox {

void ItemList::RefreshStarts() const
{
    if (m_startsValid)
        return;
    m_starts.resize(m_blocks.size());
    int start = 0;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        m_starts[b] = start;
        start += static_cast<int>(m_blocks[b].size());
    }
    m_startsValid = true;
}

int ItemList::StartOf(std::size_t block) const
{
    RefreshStarts();
    return block < m_starts.size() ? m_starts[block] : m_count;
}

ItemList::Place ItemList::Locate(int index) const
{
    RefreshStarts();
    // Finds the first block starting after the index and steps back one: with starts 0, 100 and
    // 250, index 120 is in block 1 at offset 20. The index must be within the list, or there is no
    // such place.
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), index);
    std::size_t block = static_cast<std::size_t>(it - m_starts.begin()) - 1;
    return Place{block, static_cast<std::size_t>(index - m_starts[block])};
}

const Item& ItemList::At(int index) const
{
    Place p = Locate(index);
    return m_blocks[p.block][p.offset];
}

Item& ItemList::At(int index)
{
    Place p = Locate(index);
    return m_blocks[p.block][p.offset];
}

void ItemList::Insert(int index, Item item)
{
    Place p{0, 0};
    if (m_blocks.empty()) {
        m_blocks.emplace_back().reserve(kBlock);
    } else if (index >= m_count) {
        // Appending fills the last block before it starts a new one.
        if (m_blocks.back().size() >= 2 * kBlock - 1)
            m_blocks.emplace_back().reserve(kBlock);
        // A last block holding 2 * kBlock - 1 items is left as it is, so appending never causes a
        // split and blocks filled in order stay nearly full.
        p = Place{m_blocks.size() - 1, m_blocks.back().size()};
    } else {
        p = Locate(index);
    }
    auto& block = m_blocks[p.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(p.offset), std::move(item));
    ++m_count;
    // The block is split into two of kBlock items each, leaving both room to grow.
    if (block.size() >= 2 * kBlock) {
        std::vector<Item> second(std::make_move_iterator(block.begin() + kBlock), std::make_move_iterator(block.end()));
        block.resize(kBlock);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(second));
        m_startsValid = false;
    } else {
        ShiftStarts(p.block, 1);
    }
}

// The blocks after `block` start `by` items later; a new last block starts at the old count.
void ItemList::ShiftStarts(std::size_t block, int by)
{
    if (!m_startsValid)
        return;
    // Insert has already counted the new item, so the count less the new block's size is the old
    // count; for the very first block that is 0.
    if (m_starts.size() < m_blocks.size())
        m_starts.push_back(m_count - static_cast<int>(m_blocks.back().size()));
    for (std::size_t b = block + 1; b < m_starts.size(); ++b)
        m_starts[b] += by;
}

void ItemList::Erase(int index)
{
    Place p = Locate(index);
    auto& block = m_blocks[p.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(p.offset));
    --m_count;
    auto at = m_blocks.begin() + static_cast<std::ptrdiff_t>(p.block);
    // No empty block may stay: SortedPosition reads the last item of the blocks it visits.
    if (block.empty()) {
        m_blocks.erase(at);
        m_startsValid = false;
        return;
    }
    ShiftStarts(p.block, -1);
    // A block worn down by deletions joins the next one, so blocks stay few.
    if (block.size() < kBlock / 4 && p.block + 1 < m_blocks.size() && block.size() + (at + 1)->size() < 2 * kBlock) {
        // The items go in front of the next block's own to keep their order, and the size test
        // keeps the joined block below the size at which Insert splits.
        auto& next = *(at + 1);
        next.insert(next.begin(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        m_blocks.erase(at);
        m_startsValid = false;
    }
}

void ItemList::Clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_startsValid = true;
    m_count = 0;
}

void ItemList::Reserve(int count)
{
    m_blocks.reserve(static_cast<std::size_t>(std::max(count, 0)) / kBlock + 1);
}

int ItemList::SortedPosition(std::string_view text) const
{
    // The first block whose last item sorts after `text`, then the place inside it.
    auto block = std::partition_point(m_blocks.begin(), m_blocks.end(), [text](const std::vector<Item>& b) {
        return common::CompareText(b.back().text, text) <= 0;
    });
    if (block == m_blocks.end())
        return m_count;
    auto inside = std::upper_bound(block->begin(), block->end(), text, [](std::string_view t, const Item& item) {
        return common::CompareText(t, item.text) < 0;
    });
    return StartOf(static_cast<std::size_t>(block - m_blocks.begin())) + static_cast<int>(inside - block->begin());
}

}  // namespace user::listbox
