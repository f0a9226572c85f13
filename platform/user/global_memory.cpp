// Global memory. The blocks belong to the process, not to a start of the window system, so a
// handle stays good until it is freed; a freed handle is refused, never followed.
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "common/handle_table.h"
#include "windows.h"

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    SIZE_T size{0};
    int locks{0};
};

// The table owns its blocks: each is freed by GlobalFree, or with the process.
common::HandleTable<std::unique_ptr<Block>>& AllBlocks()
{
    static common::HandleTable<std::unique_ptr<Block>> blocks;
    return blocks;
}

std::uintptr_t ValueOf(HGLOBAL memory) { return reinterpret_cast<std::uintptr_t>(memory); }

Block* Find(HGLOBAL memory) { return memory ? AllBlocks().Find(ValueOf(memory)) : nullptr; }

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    auto block = std::make_unique<Block>();
    try {
        block->bytes.assign(bytes > 0 ? bytes : 1, 0);  // a block of no bytes still has an address
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    block->size = bytes;
    return reinterpret_cast<HGLOBAL>(AllBlocks().Add(std::move(block)));
}

LPVOID GlobalLock(HGLOBAL memory)
{
    Block* block = Find(memory);
    if (block == nullptr)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    Block* block = Find(memory);
    if (block == nullptr || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
    Block* block = Find(memory);
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (Find(memory) == nullptr)
        return memory;
    AllBlocks().Remove(ValueOf(memory));
    return nullptr;
}
