#include "GlobalBlock.h"
#include "TestSeams.h"

#include <new>
#include <unordered_set>

namespace {

// Far beyond anything the program asks for; larger requests fail like memory that cannot be
// had rather than reaching the allocator.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

std::unordered_set<const GlobalBlock*>& LiveBlocks() {
    static std::unordered_set<const GlobalBlock*> live;
    return live;
}

} // namespace

bool GlobalBlock::IsLive(const GlobalBlock* block) {
    return block != nullptr && LiveBlocks().contains(block);
}

void GlobalBlock::Release(GlobalBlock* block) {
    if (!IsLive(block)) return;
    LiveBlocks().erase(block);
    delete block;
}

HGLOBAL GlobalAlloc(unsigned, std::size_t bytes) {
    if (TestSeams::RefuseAllocation()) return nullptr;
    if (bytes > kLargestBlock) return nullptr;
    try {
        auto* block = new GlobalBlock;
        try {
            block->bytes.assign(bytes == 0 ? 1 : bytes, '\0');
            LiveBlocks().insert(block);
        } catch (...) {
            delete block;
            throw;
        }
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* GlobalLock(HGLOBAL block) {
    if (!GlobalBlock::IsLive(block)) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

// True while the block stays locked, as the old call answered.
bool GlobalUnlock(HGLOBAL block) {
    if (!GlobalBlock::IsLive(block) || block->locks == 0) return false;
    --block->locks;
    return block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!GlobalBlock::IsLive(block) || block->ownedByClipboard) return block;
    GlobalBlock::Release(block);
    return nullptr;
}
