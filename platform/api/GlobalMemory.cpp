#include "GlobalBlock.h"
#include "LiveSet.h"
#include "TestSeams.h"

#include <new>

namespace {

// Far beyond anything the program asks for; larger requests fail like memory that cannot be
// had rather than reaching the allocator.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

} // namespace

bool GlobalBlock::IsLive(const GlobalBlock* block) {
    return LiveSet<GlobalBlock>::Of().Contains(block);
}

void GlobalBlock::Release(GlobalBlock* block) {
    if (!IsLive(block)) return;
    LiveSet<GlobalBlock>::Of().Remove(block);
    delete block;
}

HGLOBAL GlobalAlloc(unsigned, std::size_t bytes) {
    if (TestSeams::RefuseAllocation()) return nullptr;
    if (bytes > kLargestBlock) return nullptr;
    try {
        auto* block = new GlobalBlock;
        try {
            block->bytes = QByteArray(static_cast<qsizetype>(bytes == 0 ? 1 : bytes), '\0');
            LiveSet<GlobalBlock>::Of().Add(block);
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
