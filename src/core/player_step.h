// The day's move counter and the rules that turn merges, cascades, chests and survived nights into
// moves. Rule: the counter is never negative and never overflows; the run driver raises the
// events after it changes the counter.
#pragma once

namespace nightwall {

class PlayerStep {
public:
    /// Moves granted after each survived night.
    static constexpr int WaveStep = 5;

    /// `step` is the saved record's moves; a negative value reads as 0.
    explicit PlayerStep(int step);

    bool CanStep() const { return current > 0; }
    int Current() const { return current; }
    /// No upper bound other than the int range (saturates there).
    void AddStep(int add);
    /// Floors at 0.
    void ReduceStep(int step);

    /// Cycle bonus: clamp(merge_times − 2, 0, 8).
    static int GetMergeStepByMultiMerge(int merge_times);
    /// max(0, merge_item_cnt − 3) × trunc(3^level), the power in single precision.
    static int GetMergeStepByOneMerge(int merge_item_cnt, int level);
    /// Level 1 → 2, 2 → 12, 3 → 70, 4 → 400; any other level → 0.
    static int GetChestStepByLevel(int level);

private:
    int current;
};

}  // namespace nightwall
