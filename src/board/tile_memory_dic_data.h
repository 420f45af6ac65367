// A cell-keyed table of the board's running slides or falls, walked in the order the entries were
// added. Rule: nothing here allocates; the table has one slot per board cell and the walk order
// and the removal marks are fixed arrays, so the board's frames stay allocation-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "board/tile_point.h"
#include "board/tile_range.h"
#include "platform/log.h"

namespace nightwall::VESK {

template <class T>
class TileMemoryDicData {
public:
    static constexpr int Capacity = kBoardColumns * kBoardRows;

    /// A cell holds one value; adding a second is a fault: it is logged and the first one stays.
    bool Add(TilePoint* key, T value) {
        const int slot = slotOf(key);
        if (slot < 0) return false;
        if (values_[slot]) {
            platform::Log::Error("point " + key->Range.ToString() + " already has a value");
            return false;
        }
        values_[slot].emplace(std::move(value));
        keys_[slot] = key;
        order_[count_++] = static_cast<std::int8_t>(slot);
        return true;
    }
    /// Adds only when the cell has no value; true when added.
    bool SafeAdd(TilePoint* key, T value) {
        if (ContainsKey(key)) return false;
        return Add(key, std::move(value));
    }
    bool ContainsKey(const TilePoint* key) const {
        const int slot = slotOf(key);
        return slot >= 0 && values_[slot].has_value();
    }
    /// The cell's value, or null.
    T* GetValue(const TilePoint* key) {
        const int slot = slotOf(key);
        return slot >= 0 && values_[slot] ? &*values_[slot] : nullptr;
    }
    const T* GetValue(const TilePoint* key) const {
        const int slot = slotOf(key);
        return slot >= 0 && values_[slot] ? &*values_[slot] : nullptr;
    }
    /// Takes the cell's value out, or none.
    std::optional<T> PopValue(const TilePoint* key) {
        const int slot = slotOf(key);
        if (slot < 0 || !values_[slot]) return std::nullopt;
        std::optional<T> out(std::move(values_[slot]));
        values_[slot].reset();
        keys_[slot] = nullptr;
        unlink(slot);
        return out;
    }
    bool TryPopValue(const TilePoint* key, T& out) {
        std::optional<T> v = PopValue(key);
        if (!v) return false;
        out = std::move(*v);
        return true;
    }

    void MarkRemove(TilePoint* point) {
        for (int i = 0; i < mark_count_; ++i)
            if (marks_[i] == point) return;
        if (mark_count_ < Capacity) marks_[mark_count_++] = point;
    }
    void ClearRemove() { mark_count_ = 0; }
    /// Pops every marked value, in marking order, handing each to `action`; then clears the marks.
    template <class Action>
    void ClearRemoveWithAction(Action&& action) {
        for (int i = 0; i < mark_count_; ++i)
            if (std::optional<T> v = PopValue(marks_[i])) action(*v);
        mark_count_ = 0;
    }
    /// Calls `action` on every value in insertion order. Entries added during the walk wait for
    /// the next walk; entries removed during it are skipped.
    template <class Action>
    void Update(Action&& action) {
        std::array<std::int8_t, Capacity> walk;
        const int n = count_;
        for (int i = 0; i < n; ++i) walk[i] = order_[i];
        for (int i = 0; i < n; ++i)
            if (values_[walk[i]]) action(*values_[walk[i]]);
    }

    bool HasValue() const { return count_ > 0; }
    bool NeedRomoveValue() const { return mark_count_ > 0; }
    int Count() const { return count_; }
    /// The cell of the i-th entry in walk order.
    TilePoint* KeyAt(int i) const { return keys_[order_[i]]; }
    void Clear() {
        for (int i = 0; i < count_; ++i) {
            values_[order_[i]].reset();
            keys_[order_[i]] = nullptr;
        }
        count_ = 0;
        mark_count_ = 0;
    }

private:
    static int slotOf(const TilePoint* key) {
        if (!key) return -1;
        const TileRange r = key->Range;
        if (r.X < 0 || r.X >= kBoardColumns || r.Y < 0 || r.Y >= kBoardRows) return -1;
        return r.X * kBoardRows + r.Y;
    }
    void unlink(int slot) {
        int i = 0;
        while (i < count_ && order_[i] != slot) ++i;
        for (; i + 1 < count_; ++i) order_[i] = order_[i + 1];
        if (count_ > 0) --count_;
    }

    std::array<std::optional<T>, Capacity> values_{};
    std::array<TilePoint*, Capacity> keys_{};
    std::array<std::int8_t, Capacity> order_{};
    int count_ = 0;
    std::array<TilePoint*, Capacity> marks_{};
    int mark_count_ = 0;
};

}  // namespace nightwall::VESK
