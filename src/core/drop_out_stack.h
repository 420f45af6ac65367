// A stack of fixed capacity that drops its oldest entry when a push finds it full: the window
// history keeps the last few windows this way. Rule: Pop and Peek have no emptiness guard (callers
// test Count() first) but never read outside the array; GetItem past Count() logs
// "Index out of bounds" and yields a default value, as failures in this game do.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/log.h"

namespace nightwall {

template <class T>
class DropOutStack {
public:
    /// Newest first, GetItem(0) … GetItem(Count() − 1).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const DropOutStack* stack, int index) : stack_(stack), index_(index) {}
        reference operator*() const { return stack_->GetItem(index_); }
        pointer operator->() const { return &stack_->GetItem(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const DropOutStack* stack_;
        int index_;
    };

    /// An empty stack; a capacity below 1 is taken as 1 (a stack with no slot has no top).
    explicit DropOutStack(int capacity) : _items(static_cast<std::size_t>(capacity > 0 ? capacity : 1)) {}

    void Push(const T& item) {
        _items[static_cast<std::size_t>(_top)] = item;
        _top = (_top + 1) % Capacity();
        if (_count < Capacity()) ++_count;
    }

    /// The newest entry, removed. On an empty stack: the slot below the top, whatever it holds.
    T Pop() {
        _top = (_top - 1 + Capacity()) % Capacity();
        if (_count > 0) --_count;
        return _items[static_cast<std::size_t>(_top)];
    }

    /// The newest entry. On an empty stack: the slot below the top, whatever it holds.
    const T& Peek() const { return _items[static_cast<std::size_t>((_top - 1 + Capacity()) % Capacity())]; }

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_items.size()); }

    /// Index 0 is the newest entry.
    const T& GetItem(int index) const {
        if (index < 0 || index >= _count) {
            platform::Log::Error("Index out of bounds");
            static const T kNone{};
            return kNone;
        }
        return _items[static_cast<std::size_t>((_top - 1 - index + Capacity()) % Capacity())];
    }

    /// Forgets the entries; the slots and the top stay where they are.
    void Clear() { _count = 0; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _count); }

private:
    std::vector<T> _items;
    int _top = 0;  // the next write
    int _count = 0;
};

}  // namespace nightwall
