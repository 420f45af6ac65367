// Bounded random scripts through the driver binary, seeded so every run plays the same ones: any
// mix of commands ends in status 0 or in a refused line (status 2), never in a crash or a hang.
// Half of them start from the revive offer of the whole-run script, where quitting, playing
// again and the popups' buttons meet. The sanitizer build runs them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/global_random.h"
#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;
using platform::GlobalRandom;

// The callers index arrays with the result, as in dirs[Pick(4)] with its four entries, so they
// rely on n itself never coming out.
int Pick(int n) { return GlobalRandom::Range(0, n); }

std::string Real(float lo, float hi) { return std::to_string(GlobalRandom::Range(lo, hi)); }

// Builds one command, well formed but often pointless at that moment, such as an "up" without a
// "down". Two of the sixteen cases give a swipe, so it comes up twice as often as the other
// commands.
std::string RandomLine() {
    static const char* popups[] = {"RevivePopup", "GameFinishPopup", "StartGameTipsPopup", "PropUsePopup"};
    static const char* keys[] = {"reveve_action", "end_action"};
    static const char* dirs[] = {"left", "right", "up", "down"};
    static const char* blanks[] = {"", " \r ", "\r\r", "\f", "\v", "# note"};
    // Columns run from -1 to 8 and rows from -1 to 10, so some cells lie off the board on purpose.
    // The cell is drawn for every line, used or not; moving this into the cases would change all
    // the scripts that follow from the seed.
    const std::string cell = std::to_string(Pick(10) - 1) + " " + std::to_string(Pick(12) - 1);
    switch (Pick(16)) {
        case 0: return "play";
        case 1: return "frames " + std::to_string(Pick(120));
        case 2: return "wait " + Real(0.0f, 3.0f);
        case 3: return "down " + Real(-2.0f, 10.0f) + " " + Real(-2.0f, 12.0f);
        case 4: return "move " + Real(-2.0f, 10.0f) + " " + Real(-2.0f, 12.0f);
        case 5: return "up";
        case 6:
        // Two swipes in three leave out the duration, since any nonzero pick takes the empty
        // string.
        case 7: return "swipe " + cell + " " + dirs[Pick(4)] + (Pick(3) ? "" : " " + Real(0.0f, 3.0f));
        case 8: return "tap " + cell;
        case 9: return Pick(2) ? "settle" : "settle " + Real(0.0f, 60.0f);
        case 10: return "state";
        case 11: return "popups";
        case 12: return "quit";
        case 13: return "next";
        // Popup and key are picked apart, so a key may reach a popup that does not use it or is
        // not open.
        case 14: return std::string("popup-call ") + popups[Pick(4)] + " " + keys[Pick(2)];
        // Blank lines, stray carriage returns and other white space, and a comment, to try the
        // script reader itself.
        default: return blanks[Pick(6)];
    }
}

class RandomScripts : public nightwall::testing::DriverProcess {};

TEST_F(RandomScripts, EndCleanlyOrWithARefusedLine) {
    std::vector<std::string> revive_prefix;
    {
        std::ifstream whole(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt");
        std::string line;
        // The first 88 lines lead up to the revive offer; an edit to whole_run.txt that moves the
        // offer must change this number too.
        for (int i = 0; i < 88 && std::getline(whole, line); ++i) revive_prefix.push_back(line);
    }
    // Seeded once for all scripts, so each depends on the draws of those before it: another kLines
    // changes every script after the first.
    GlobalRandom::Seed(8);
    constexpr int kScripts = 24, kLines = 30;
    for (int s = 0; s < kScripts; ++s) {
        const bool from_revive = s % 2 == 0;
        std::string script;
        if (from_revive) {
            for (const auto& line : revive_prefix) script += line + "\n";
        } else if (Pick(2)) {
            script += "pref-int VESK_Pref_Tutorial_First 1\n";
        }
        for (int i = 0; i < kLines; ++i) script += RandomLine() + "\n";
        const fs::path file = dir_ / ("script" + std::to_string(s) + ".txt");
        std::ofstream(file) << script;
        // Without this a script would start from the save its predecessor left behind.
        fs::remove_all(dir_ / "data");
        const auto r = RunDriver({"--data-dir", (dir_ / "data").string(), "--seed", from_revive ? "5" : "3", "--script",
                                  file.string()},
                                 "script" + std::to_string(s));
        EXPECT_TRUE(r.status == 0 || r.status == 2) << "status " << r.status << " for " << file << "\n" << r.err;
        if (r.status == 2) {
            EXPECT_NE(r.err.find("error: line "), std::string::npos) << file << "\n" << r.err;
        }
        // The loop stops at the first failure, so s is the script that failed. Its copy in the
        // temporary folder can be replayed with the same --seed, 5 or 3.
        if (::testing::Test::HasFailure()) {
            fs::copy_file(file, fs::temp_directory_path() / ("nightwall-failed-" + std::to_string(s) + ".txt"),
                          fs::copy_options::overwrite_existing);
            break;
        }
    }
}

}  // namespace
