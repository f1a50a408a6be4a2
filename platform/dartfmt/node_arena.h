#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace dartfmt {

// Bump allocation for the syntax tree of one declaration: its nodes and the arrays of their
// lists. Only trivially destructible things live here, so reset() hands everything back at once;
// it keeps the blocks, and the next declaration's nodes reuse them without asking the heap.
class NodeArena {
  public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    template <typename T, typename... Args>
    T* make(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // A copy of `items` that lives until reset().
    template <typename T>
    std::span<const T> copy(std::span<const T> items) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (items.empty())
            return {};
        T* out = static_cast<T*>(allocate(items.size_bytes(), alignof(T)));
        std::uninitialized_copy(items.begin(), items.end(), out);
        return std::span<const T>(out, items.size());
    }

    void reset();

  private:
    void* allocate(std::size_t size, std::size_t align) {
        if (current_ < blocks_.size()) {
            std::size_t start = (used_ + align - 1) / align * align;
            if (start + size <= blocks_[current_].size) {
                used_ = start + size;
                return blocks_[current_].data.get() + start;
            }
        }
        return allocateInNextBlock(size, align);
    }
    // The current block is full: the next one that fits, or a new one.
    void* allocateInNextBlock(std::size_t size, std::size_t align);

    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };
    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // the block being filled; those before it are full
    std::size_t used_ = 0;     // bytes used in the current block
};

}  // namespace dartfmt
