// The castle's health and its high-water mark for one run. Rule: 0 ≤ Hp ≤ MaxHp and Hp ≤ HpBack
// always hold, whatever the saved record said, because the head-up display draws HpBack heart
// slots and fills Hp of them.
#pragma once

namespace nightwall {

class PlayerHp {
public:
    static constexpr int MaxHp = 30;
    /// A fresh run starts with this health and high-water mark.
    static constexpr int DefaultHp = 5;

    /// From the saved record; out-of-range values are brought back inside the rule above.
    PlayerHp(int hp, int hp_back);

    int Hp() const { return hp_; }
    /// The highest health reached in this run; damage never lowers it.
    int HpBack() const { return hp_back_; }
    bool IsFull() const { return hp_ >= MaxHp; }
    bool IsEmpty() const { return hp_ <= 0; }

    /// Floors at 0; HpBack unchanged. A negative `num` changes nothing.
    void ReduceHp(int num);
    /// Caps at MaxHp, then raises HpBack to Hp when Hp reached it. A negative `num` changes nothing.
    void AddHp(int num);

private:
    int hp_;
    int hp_back_;
};

}  // namespace nightwall
