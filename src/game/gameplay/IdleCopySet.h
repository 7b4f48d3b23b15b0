#pragma once
// The indices of a pool entry's copies that may be idle, answering "the smallest one" in a few
// word scans however many copies there are: one bit per copy, and one summary bit per word of
// copies that has any bit set. A pool of ten thousand copies hands out thousands a second, and
// a heap of indices paid a sift through its depth on every hand-out and every return.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class IdleCopySet {
  public:
    void Insert(size_t index) {
        const size_t word = index / kBits;
        if (word >= words_.size()) Widen(word + 1);
        const uint64_t bit = uint64_t{1} << (index % kBits);
        if (words_[word] & bit) return;
        words_[word] |= bit;
        summary_[word / kBits] |= uint64_t{1} << (word % kBits);
        ++size_;
    }

    void Erase(size_t index) {
        const size_t word = index / kBits;
        if (word >= words_.size()) return;
        const uint64_t bit = uint64_t{1} << (index % kBits);
        if (!(words_[word] & bit)) return;
        words_[word] &= ~bit;
        if (!words_[word]) summary_[word / kBits] &= ~(uint64_t{1} << (word % kBits));
        --size_;
    }

    // The smallest index in the set, or -1 when it is empty.
    int First() const {
        size_t group = 0, word = 0;
        if (!LowestWord(group, word)) return -1;
        return static_cast<int>(word * kBits + static_cast<size_t>(std::countr_zero(words_[word])));
    }

    // Removes the smallest index and returns it, or -1 when the set is empty: First and Erase
    // in one pass, for the hand-out that takes every index it looks at.
    int TakeFirst() {
        size_t group = 0, word = 0;
        if (!LowestWord(group, word)) return -1;
        const int bit = std::countr_zero(words_[word]);
        words_[word] &= words_[word] - 1;  // clears the lowest set bit
        if (!words_[word]) summary_[group] &= summary_[group] - 1;
        --size_;
        return static_cast<int>(word * kBits + static_cast<size_t>(bit));
    }

    bool Empty() const { return size_ == 0; }
    size_t Size() const { return size_; }

  private:
    static constexpr size_t kBits = 64;

    // The summary group and word that hold the smallest index; false when the set is empty.
    bool LowestWord(size_t& group, size_t& word) const {
        for (group = 0; group < summary_.size(); ++group) {
            if (!summary_[group]) continue;
            word = group * kBits + static_cast<size_t>(std::countr_zero(summary_[group]));
            return true;
        }
        return false;
    }

    void Widen(size_t wordCount) {
        words_.resize(wordCount, 0);
        summary_.resize((wordCount + kBits - 1) / kBits, 0);
    }

    std::vector<uint64_t> words_;
    std::vector<uint64_t> summary_;
    size_t size_ = 0;
};
