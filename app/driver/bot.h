// The bot: plays whole runs through the same pointer input a player uses. It reads the board to
// choose (never writes it): it opens chests, raises castle towers, mends the wall when the castle
// is hurt, otherwise makes the swap that gives the best merge, mends towards full health or sets
// up a merge when no swap merges, throws a resource into the water when nothing else helps, and
// declines the revive.
#pragma once

#include <functional>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace platform {
class PrefsStore;
}

namespace nightwall {

class HeadlessGame;

struct BotRunResult {
    int nights = 0;             // nights survived
    int moves = 0;              // touches that spent a move
    long long frames = 0;
    bool ended = false;         // false when the frame cap stopped it
};

class Bot {
public:
    /// Frames after which a run is stopped as endless (about 14 hours of play at 60 fps).
    static constexpr long long kFrameCap = 3'000'000;

    explicit Bot(HeadlessGame& game) : game_(game) {}

    /// Plays one run from the main menu to the game over (or the frame cap).
    BotRunResult PlayRun();

private:
    struct Move;
    bool PlayOneTouch();
    bool FindChest(Move& move) const;
    bool FindCastleUpgrade(Move& move) const;
    bool FindRepair(Move& move, int below) const;
    bool FindBestSwap(Move& move) const;
    bool FindSetupSwap(Move& move) const;
    bool FindThrow(Move& move) const;
    void Perform(const Move& move);
    bool HandlePopups();

    HeadlessGame& game_;
    long long start_frame_ = 0;
    int moves_ = 0;
};

/// Plays `runs` runs from the seeded game and prints one JSON line per run and a summary line.
/// Plays `runs` runs and prints them; `setup` (when given) sees the game before it boots (a window
/// hooks its frames there), and `stop` (when given) ends the batch early when it turns true.
int RunBot(platform::PrefsStore& store, int runs, std::ostream& out,
           const std::function<void(HeadlessGame&)>& setup = nullptr, const std::function<bool()>& stop = nullptr);

}  // namespace nightwall
