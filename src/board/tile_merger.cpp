// Merge detection (the line scan and the recursive examination of lines) and the merge animation's frames.
#include "board/tile_merger.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "board/i_board_driver.h"
#include "board/merge_code_grid.h"
#include "board/tile_ground_item.h"
#include "board/tile_merge_group.h"
#include "board/tile_point.h"
#include "data/application_model.h"
#include "platform/log.h"
#include "platform/vec2.h"

namespace nightwall::VESK {
namespace {
static_assert(kBoardColumns == 8, "the line scan keeps one board row in one 64-bit word");
static_assert(std::endian::native == std::endian::little, "a row's first cell is its word's low byte");

// A check array longer than this is scanned for lines first; a swap's two cells are examined at once.
constexpr std::size_t kScanFrom = 8;

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// 0x80 in each byte that is not zero (exact: no carry crosses a byte).
constexpr std::uint64_t NonZeroBytes(std::uint64_t a) { return (((a & kLow7) + kLow7) | a) & kHigh; }
// 0x80 in each byte where a and b are equal.
constexpr std::uint64_t EqualBytes(std::uint64_t a, std::uint64_t b) { return ~NonZeroBytes(a ^ b) & kHigh; }

std::uint64_t RowWord(const std::uint8_t* codes, int y) {
    std::uint64_t word;
    std::memcpy(&word, codes + static_cast<std::ptrdiff_t>(y) * kBoardColumns, sizeof word);
    return word;
}
}  // namespace

TileMerger::TileMerger(int x_range, int y_range, platform::SceneObject* parent)
    : xRange(x_range), yRange(y_range), parent_(parent) {
    const auto cells = static_cast<std::size_t>(kCells);
    check_array.reserve(cells);
    merge_group_lst.reserve(cells / 3 + 1);
    // Every cell joins at most one horizontal and one vertical line per check, so the collected
    // list and the line stack never outgrow twice the board (plus the centre).
    collect_.reserve(2 * cells + 1);
    line_stack_.reserve(2 * cells);
    unique_.reserve(cells);
}

TileMerger::~TileMerger() = default;

// A cell's line counts as examined when the examination marked it or, after a scan, when a check
// cell the scan passed over lies on it (the examination would have marked it there).
bool TileMerger::IsHorDirty(int x, int y) const {
    if (x < 0 || x >= xRange || y < 0 || y >= yRange || x >= kBoardColumns || y >= kBoardRows) return false;
    const int i = MergeCodeGrid::IndexOf(x, y);
    return isDirty(merge_hor_dirt_array, i) || (scanned_ && runTouchesCheckCell(i, 1, 0));
}

bool TileMerger::IsVerDirty(int x, int y) const {
    if (x < 0 || x >= xRange || y < 0 || y >= yRange || x >= kBoardColumns || y >= kBoardRows) return false;
    const int i = MergeCodeGrid::IndexOf(x, y);
    return isDirty(merge_ver_dirt_array, i) ||
           (scanned_ && runTouchesCheckCell(i, kBoardColumns, 1));
}

// The run of equal codes through cell i, along `step` (1 across, 8 down the board); `vertical`
// is 1 for columns. True when a cell of the check array lies on it.
bool TileMerger::runTouchesCheckCell(int i, int step, int vertical) const {
    if (!codes_ || !grid_) return false;
    const std::uint8_t c = codes_[static_cast<std::size_t>(i)];
    if (!c) return false;
    const auto same = [&](int j) { return codes_[static_cast<std::size_t>(j)] == c; };
    const auto before = [&](int j) { return vertical ? j >= step : (j & 7) != 0; };
    const auto after = [&](int j) { return vertical ? j + step < kCells : (j & 7) != 7; };
    int lo = i;
    while (before(lo) && same(lo - step)) lo -= step;
    int hi = i;
    while (after(hi) && same(hi + step)) hi += step;
    for (const TilePoint* p : check_array) {
        if (!p || p->CodeGrid() != grid_) continue;
        const int j = p->CodeIndex();
        const bool on_line = vertical ? (j & 7) == (i & 7) : (j >> 3) == (i >> 3);
        if (on_line && j >= lo && j <= hi) return true;
    }
    return false;
}

// --- detection -----------------------------------------------------------------------------

bool TileMerger::CheckMerge(std::span<TilePoint* const> cells) {
    ResetMerge();
    check_array.assign(cells.begin(), cells.end());
    resetAnimation();
    return canMergeCheckPointLst();
}

bool TileMerger::CheckMerge(std::initializer_list<TilePoint*> cells) {
    return CheckMerge(std::span<TilePoint* const>(cells.begin(), cells.size()));
}

void TileMerger::ResetMerge() {
    for (std::size_t i = 0; i < groups_in_use_; ++i) group_pool_[i]->Clear();
    groups_in_use_ = 0;
    merge_group_lst.clear();
    if (++dirt_stamp_ == 0) {
        merge_hor_dirt_array.fill(0u);
        merge_ver_dirt_array.fill(0u);
        dirt_stamp_ = 1;
    }
    check_array.clear();
    grid_ = nullptr;
    codes_ = nullptr;
    scanned_ = false;
}

bool TileMerger::canMergeCheckPointLst() {
    if (!takeCodes()) return false;
    if (check_array.size() > kScanFrom) {
        std::memcpy(code_copy_.data(), codes_, code_copy_.size());
        codes_ = code_copy_.data();
        scanned_ = true;
        if (!scanLines()) return false;
    }
    for (TilePoint* p : check_array) {
        if (!p) continue;
        if (p->CodeGrid() != grid_) {
            platform::Log::Error("merge check: a cell of another board is left out");
            continue;
        }
        const int i = p->CodeIndex();
        if (scanned_ && !inLine(i)) continue;
        collect_.clear();
        line_stack_.clear();
        examine(i, true);
        if (collect_.size() > 2) addGroup(i);
    }
    return !merge_group_lst.empty();
}

bool TileMerger::takeCodes() {
    for (const TilePoint* p : check_array) {
        if (!p) continue;
        grid_ = p->CodeGrid();
        if (!grid_) {
            platform::Log::Error("merge check on cells that keep no merge codes");
            return false;
        }
        codes_ = grid_->Codes();
        return true;
    }
    return false;
}

// Marks every cell lying in a line of three or more equal codes, across or down; false when the
// board holds none.
bool TileMerger::scanLines() {
    std::array<std::uint64_t, kBoardRows> rows{};
    std::array<std::uint64_t, kBoardRows> filled{};
    for (int y = 0; y < kBoardRows; ++y) {
        const auto r = static_cast<std::size_t>(y);
        rows[r] = RowWord(codes_, y);
        filled[r] = NonZeroBytes(rows[r]);
        // Byte x: cells x and x + 1 are equal; then x, x + 1 and x + 2.
        const std::uint64_t pair = EqualBytes(rows[r], rows[r] >> 8) & filled[r];
        const std::uint64_t three = pair & (pair >> 8);
        line_rows_[r] = three | (three << 8) | (three << 16);
    }
    std::uint64_t any = 0;
    for (int y = 0; y + 2 < kBoardRows; ++y) {
        const auto r = static_cast<std::size_t>(y);
        const std::uint64_t three = EqualBytes(rows[r], rows[r + 1]) & EqualBytes(rows[r + 1], rows[r + 2]) & filled[r];
        line_rows_[r] |= three;
        line_rows_[r + 1] |= three;
        line_rows_[r + 2] |= three;
    }
    for (const std::uint64_t row : line_rows_) any |= row;
    return any != 0;
}

bool TileMerger::inLine(int i) const {
    return ((line_rows_[static_cast<std::size_t>(i >> 3)] >> (8 * (i & 7) + 7)) & 1u) != 0;
}

// The cells pushed from `begin` on form one line with the examined cell: when they make a line of
// three, they join the group and each of them is examined across. Returns the line's count or 0.
int TileMerger::examineLine(std::size_t begin) {
    const std::size_t end = line_stack_.size();
    int n = 0;
    if (end - begin >= 2) {
        collect_.insert(collect_.end(), line_stack_.begin() + static_cast<std::ptrdiff_t>(begin),
                        line_stack_.begin() + static_cast<std::ptrdiff_t>(end));
        // Recursion pushes its own lines above `end` and pops them again; indices stay valid.
        for (std::size_t k = begin; k < end; ++k) examine(line_stack_[k], false);
        n = static_cast<int>(end - begin);
    }
    line_stack_.resize(begin);
    return n;
}

// Walks from cell i while the codes equal its own: left then right, then Up (Y + 1, one row lower
// on the screen) then Down, marking each line once.
void TileMerger::examine(int i, bool include) {
    const std::uint8_t c = codes_[static_cast<std::size_t>(i)];
    if (!c) return;
    const auto push = [this](int j, std::array<std::uint32_t, kCells>& dirty) {
        line_stack_.push_back(static_cast<std::uint8_t>(j));
        dirty[static_cast<std::size_t>(j)] = dirt_stamp_;
    };
    const auto same = [this, c](int j) { return codes_[static_cast<std::size_t>(j)] == c; };
    const auto cell = static_cast<std::size_t>(i);
    int n = 0;
    if (!isDirty(merge_hor_dirt_array, i)) {
        merge_hor_dirt_array[cell] = dirt_stamp_;
        const std::size_t begin = line_stack_.size();
        for (int j = i; (j & 7) != 0 && same(j - 1);) push(--j, merge_hor_dirt_array);
        for (int j = i; (j & 7) != 7 && same(j + 1);) push(++j, merge_hor_dirt_array);
        n += examineLine(begin);
    }
    if (!isDirty(merge_ver_dirt_array, i)) {
        merge_ver_dirt_array[cell] = dirt_stamp_;
        const std::size_t begin = line_stack_.size();
        for (int j = i; j + kBoardColumns < kCells && same(j + kBoardColumns);) push(j += kBoardColumns, merge_ver_dirt_array);
        for (int j = i; j >= kBoardColumns && same(j - kBoardColumns);) push(j -= kBoardColumns, merge_ver_dirt_array);
        n += examineLine(begin);
    }
    if (n > 1 && include) collect_.push_back(static_cast<std::uint8_t>(i));
}

void TileMerger::addGroup(int centre) {
    if (++stamp_ == 0) {
        seen_stamp_.fill(0u);
        stamp_ = 1;
    }
    unique_.clear();
    for (const std::uint8_t c : collect_) {
        auto& seen = seen_stamp_[c];
        if (seen == stamp_) continue;
        seen = stamp_;
        unique_.push_back(grid_->Cell(c));
    }
    if (unique_.size() <= 2) return;
    TilePoint* point = grid_->Cell(centre);
    TileMergeGroup* group = takeGroup();
    group->Set(point, unique_, point->Item->Type(), point->Item->Level());
    merge_group_lst.push_back(group);
}

TileMergeGroup* TileMerger::takeGroup() {
    if (groups_in_use_ == group_pool_.size()) group_pool_.push_back(std::make_unique<TileMergeGroup>());
    return group_pool_[groups_in_use_++].get();
}

// --- animation -----------------------------------------------------------------------------

void TileMerger::resetAnimation() {
    update_spend = 0.0f;
    first_update = true;
    merge_level_up_show = false;
    merge_items_dispear = false;
}

void TileMerger::MergeUpdate(float dt) {
    if (merge_group_lst.empty()) {
        update_spend = merge_duration;
        return;
    }
    if (first_update) {
        first_update = false;
        update_spend = 0.0f;
        return;
    }
    update_spend += dt;
    if (update_spend < merge_anim_spend) {
        if (!merge_level_up_show) mergeLevelUpShow();
        const float f = platform::math::Clamp01(update_spend / merge_anim_spend);
        for (TileMergeGroup* group : merge_group_lst) group->Lerp(f);
        return;
    }
    // The new items always appear a frame before the moves are paid, however long the frame.
    if (!merge_level_up_show) {
        mergeLevelUpShow();
        return;
    }
    if (!merge_items_dispear) mergeItemsDispear();
}

bool TileMerger::MergeFinished() const {
    // Finished only once the moves are paid: a single frame longer than the whole merge must not
    // end it between the show and the rewards.
    return update_spend >= merge_duration && (merge_group_lst.empty() || merge_items_dispear);
}

void TileMerger::mergeLevelUpShow() {
    merge_level_up_show = true;
    for (TileMergeGroup* group : merge_group_lst) group->MergeItemShow();
}

void TileMerger::mergeItemsDispear() {
    merge_items_dispear = true;
    IBoardDriver* gm = IBoardDriver::Get();
    if (!gm) return;
    for (TileMergeGroup* group : merge_group_lst) {
        gm->AddStepByOneMergeCount(group->Count(), group->level, group->Point->Position);
        group->EffectDispear();
        if (group->Count() > 4) ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_Multi_Merge);
    }
}

}  // namespace nightwall::VESK
