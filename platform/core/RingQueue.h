#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace updraft {

// A first-in first-out queue in one ring of slots. It only grows (doubling) when it is full, so a queue
// whose length stays within what it has held before never reaches the heap.
template <class T>
class RingQueue {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const RingQueue* q, size_t n) : q_(q), n_(n) {}
        const T& operator*() const { return q_->at(n_); }
        const_iterator& operator++() {
            ++n_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return n_ == o.n_; }

    private:
        const RingQueue* q_;
        size_t n_;
    };

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    const T& front() const { return slots_[head_]; }
    const T& back() const { return at(size_ - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    void push_back(const T& value) {
        if (size_ == slots_.size()) {
            grow();
        }
        slots_[(head_ + size_) % slots_.size()] = value;
        ++size_;
    }
    void pop_front() {
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    // Grows the ring now, as pushes would, until it has room for count values.
    void reserve(size_t count) {
        while (slots_.size() < count) {
            grow();
        }
    }

private:
    const T& at(size_t n) const { return slots_[(head_ + n) % slots_.size()]; }
    void grow() {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (size_t n = 0; n < size_; ++n) {
            bigger[n] = at(n);
        }
        slots_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t size_ = 0;
};

} // namespace updraft
