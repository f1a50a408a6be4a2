#include "node_arena.h"

#include <algorithm>

namespace dartfmt {

namespace {

// Large enough that a typical declaration fits in one or two blocks.
constexpr std::size_t kBlockSize = 32 * 1024;

}  // namespace

void* NodeArena::allocateInNextBlock(std::size_t size, std::size_t align) {
    while (current_ < blocks_.size()) {
        std::size_t start = (used_ + align - 1) / align * align;
        if (start + size <= blocks_[current_].size) {
            used_ = start + size;
            return blocks_[current_].data.get() + start;
        }
        ++current_;
        used_ = 0;
    }
    // Blocks come from new[], aligned for any fundamental type, so offset 0 suits every request.
    std::size_t blockSize = std::max(kBlockSize, size);
    blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
    current_ = blocks_.size() - 1;
    used_ = size;
    return blocks_.back().data.get();
}

void NodeArena::reset() {
    current_ = 0;
    used_ = 0;
}

}  // namespace dartfmt
