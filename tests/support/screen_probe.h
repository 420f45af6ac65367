// Small readers and steps for the screen tests: what a named text shows, whether it is shown,
// time passing in game seconds, and a run that falls at night with the revive offer up.
#pragma once

#include <string>

#include "run/headless_game.h"
#include "run/ui_probe.h"
#include "support/board_picture.h"
#include "support/game_harness.h"

namespace nightwall::testing {

/// The text a visible text named `name` shows, or "<not shown>".
inline std::string TextOf(HeadlessGame& g, const std::string& name) {
    for (const ShownText& t : UiProbe::VisibleTexts(g.scene()))
        if (t.name == name) return t.text;
    return "<not shown>";
}

inline bool Shown(HeadlessGame& g, const std::string& name) {
    for (const ShownText& t : UiProbe::VisibleTexts(g.scene()))
        if (t.name == name) return true;
    return false;
}

/// Steps the game through `s` seconds of whole frames.
inline void Seconds(HeadlessGame& g, float s) { g.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

/// Resumes a quiet board with no moves, one heart and no coins: the night falls, the castle
/// falls, and the revive offer has popped in.
inline void FallAtNight(GameHarness& h) {
    h.SaveRun(RecordFromPicture(kQuietBoard, /*step=*/0, /*hp=*/1, /*wave=*/2));
    h.StartRun();
    for (int i = 0; i < 60 * 120 && h.state() != GameState::revive; ++i) h.game().Frame();
    h.game().Frames(20);  // the popup has popped in
}

}  // namespace nightwall::testing
