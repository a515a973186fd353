#pragma once
// The DOS heap as a budget: programs charge what they allocate in the sizes it has on DOS,
// and the largest free block is what is left, so low-memory paths can be reached in tests.
#include <cstddef>
#include <utility>

namespace brixel::platform {

class Heap {
 public:
  explicit Heap(std::size_t budget = 512 * 1024) : budget_(budget) {}

  std::size_t budget() const { return budget_; }
  std::size_t used() const { return used_; }
  std::size_t largestFreeBlock() const { return budget_ > used_ ? budget_ - used_ : 0; }
  // Charges n bytes; false (and nothing charged) when fewer are free.
  bool take(std::size_t n) {
    if (n > largestFreeBlock()) return false;
    used_ += n;
    return true;
  }
  void give(std::size_t n) { used_ = n > used_ ? 0 : used_ - n; }
  void setBudget(std::size_t b) { budget_ = b; }

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
};

// A charge that is given back when it goes out of scope.
class HeapBlock {
 public:
  HeapBlock() = default;
  HeapBlock(Heap& heap, std::size_t n) {
    if (heap.take(n)) {
      heap_ = &heap;
      size_ = n;
    }
  }
  HeapBlock(HeapBlock&& o) noexcept
      : heap_(std::exchange(o.heap_, nullptr)), size_(std::exchange(o.size_, 0)) {}
  HeapBlock& operator=(HeapBlock&& o) noexcept {
    if (this != &o) {
      release();
      heap_ = std::exchange(o.heap_, nullptr);
      size_ = std::exchange(o.size_, 0);
    }
    return *this;
  }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  ~HeapBlock() { release(); }

  explicit operator bool() const { return heap_ != nullptr; }
  std::size_t size() const { return size_; }
  void release() {
    if (heap_) heap_->give(size_);
    heap_ = nullptr;
    size_ = 0;
  }

 private:
  Heap* heap_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace brixel::platform
