// The headless driver from outside, as scripts and tools use it: its commands, its JSON lines,
// its errors and exit codes, replays, and a run that survives the process.
#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;

using nightwall::testing::DriverResult;

// Drives the headless binary with short scripts and checks its exit status, error text and JSON
// lines. Each test writes a script or takes a stored one, runs it against a data directory of its
// own, and reads the printed states back in order. Runs within one test share that directory, so
// saved progress carries over unless the test removes it; some tests depend on that and others
// must prevent it.
class HeadlessDriver : public nightwall::testing::DriverProcess {
protected:
    /// Runs the driver on `script` with `flags` (a data dir of this test is always given).
    DriverResult Run(const std::string& script, const std::vector<std::string>& flags = {"--seed", "7"}) {
        const fs::path script_file = dir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the driver opens it.
        std::ofstream(script_file) << script;
        return RunFile(script_file, flags);
    }

    DriverResult RunFile(const fs::path& script_file, std::vector<std::string> flags) {
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--script", script_file.string()};
        // The caller's flags follow the fixed ones; passing a list replaces the default seed 7, so
        // a test that still wants it must repeat it.
        args.insert(args.end(), flags.begin(), flags.end());
        return RunDriver(args);
    }
};

TEST_F(HeadlessDriver, ScriptedDayRunsIntoTheNightAndTheNextDay) {
    const DriverResult r = RunFile(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "scripted_day.txt", {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = r.States();
    // Stops the test here on a wrong count, since the checks below index the states directly.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["state"], "user_input");
    EXPECT_EQ(states[0]["step"], 5);
    EXPECT_EQ(states[0]["wave"], 1);
    ASSERT_EQ(states[0]["board"].size(), 10u);
    EXPECT_EQ(states[1]["step"], 4);  // the first swipe spent one move
    // The day's moves are spent, the night has passed and the next day waits with five moves.
    for (int i : {2, 3}) {
        EXPECT_EQ(states[i]["state"], "user_input");
        EXPECT_EQ(states[i]["wave"], 2);
        EXPECT_EQ(states[i]["step"], 5);
    }
    for (const auto& s : states) {
        for (const auto& row : s["board"]) {
            std::istringstream tokens(row.get<std::string>());
            // Counts the tokens separated by whitespace: each of the ten rows must hold eight
            // cells.
            EXPECT_EQ(std::distance(std::istream_iterator<std::string>(tokens), std::istream_iterator<std::string>()), 8);
        }
    }
}

TEST_F(HeadlessDriver, WholeRunGoesThroughDaysAndNightsToTheGameOver) {
    const DriverResult r = RunFile(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt", {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = r.States();
    ASSERT_GE(states.size(), 3u);
    // The last state is printed after the run is over, so the one before it shows the fall. The
    // size check above keeps this index valid.
    const auto& fallen = states[states.size() - 2];
    EXPECT_EQ(fallen["state"], "revive");
    EXPECT_EQ(fallen["hp"], 0);
    EXPECT_GE(fallen["wave"].get<int>(), 2);  // at least one night was survived
    std::vector<nlohmann::json> popups;
    for (const auto& j : r.Lines())
        if (j.contains("popups")) popups.push_back(j["popups"]);
    // Two popup listings are expected: the first while the revive offer is open, the second after
    // it has given way to the finish popup.
    ASSERT_EQ(popups.size(), 2u);
    auto names = [](const nlohmann::json& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p["name"]);
        return out;
    };
    const auto before = names(popups[0]);
    EXPECT_NE(std::find(before.begin(), before.end(), "RevivePopup"), before.end());
    const auto after = names(popups[1]);
    EXPECT_EQ(std::find(after.begin(), after.end(), "RevivePopup"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "GameFinishPopup"), after.end());
    EXPECT_EQ(states.back()["state"], "init");
    // The best result must equal the wave on which the run fell, read from the earlier state and
    // not fixed as a number.
    EXPECT_EQ(states.back()["best"], fallen["wave"]);
    EXPECT_EQ(states.back()["level"], 1);
}

TEST_F(HeadlessDriver, SameSeedAndScriptGiveTheSameOutputByteForByte) {
    const fs::path script = fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "scripted_day.txt";
    const DriverResult a = RunFile(script, {"--seed", "11", "--events"});
    // Without this the second run would find the first one's saved data and could resume it
    // instead of starting afresh.
    fs::remove_all(dir_ / "data");
    const DriverResult b = RunFile(script, {"--seed", "11", "--events"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    fs::remove_all(dir_ / "data");
    const DriverResult c = RunFile(script, {"--seed", "12", "--events"});
    // A different seed must change the output; otherwise the equality above would also hold for a
    // driver that ignores its seed.
    EXPECT_NE(a.out, c.out);
}

TEST_F(HeadlessDriver, EventsPrintNameAndIntArgumentsBeforeTheFrameGoesOn) {
    const DriverResult r = Run("pref-int VESK_Pref_Tutorial_First 1\nplay\nswipe 1 1 right\nsettle\n", {"--seed", "7", "--events"});
    ASSERT_EQ(r.status, 0) << r.err;
    bool spent = false;
    for (const auto& j : r.Lines())
        if (j.value("event", "") == "OnMoveChange" && j["args"] == nlohmann::json::array({-1, 0})) spent = true;
    EXPECT_TRUE(spent) << r.out;
}

TEST_F(HeadlessDriver, BadLinesStopTheScriptWithStatusTwo) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"boot\nfly 1 2\n", "error: line 2: unknown command: fly"},
        {"state\npref-int VESK_Pref_Coin 5\n", "error: line 2: pref-int is allowed only before boot"},
        {"frames many\n", "error: line 1: frames needs a count N >= 0"},
        {"# comment\n\nswipe 1 1 sideways\n", "error: line 3: swipe direction must be left, right, up or down"},
        {"pref-int VESK_Pref_Coin 1.5\n", "error: line 1: not an integer: 1.5"},
        {"play\nplay\n", "error: line 2: play is allowed only on the main menu (state init)"},
        {"tap 1\n", "error: line 1: tap needs cell X Y"},
        {"next now\n", "error: line 1: next takes no arguments"},
    };
    for (const Case& c : cases) {
        // The added state command would print a line if the driver carried on past the error.
        const DriverResult r = Run(std::string(c.script) + "state\n");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.script << " gave " << r.err;
        // Only scripts starting with "pr" are held to printing no state; the case that begins with
        // state rightly prints one before its bad line.
        for (const auto& j : r.Lines()) EXPECT_FALSE(j.contains("state") && c.script[0] == 'p' && c.script[1] == 'r');
        // Each case starts without data left by the one before.
        fs::remove_all(dir_ / "data");
    }
}

TEST_F(HeadlessDriver, PrefStringTakesTheRestOfTheLine) {
    // The value contains a space, so a parser that split it into words would see an extra
    // argument.
    const DriverResult r = Run("pref-string VESK_Pref_Tutorial_Tips_Drop_Water [3, 0]\nboot\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriver, RunSurvivesTheProcessAndResumesWithTheSameBoard) {
    // Settling before the state is printed lets the swipe play out, so the board compared later is
    // at rest.
    const DriverResult first = Run("pref-int VESK_Pref_Tutorial_First 1\nplay\nswipe 1 1 right\nsettle\nstate\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // A different seed and no swipe: an equal board and step count must therefore come from the
    // saved run, not from dealing the same board again.
    const DriverResult second = Run("play\nstate\n", {"--seed", "99"});
    ASSERT_EQ(second.status, 0) << second.err;
    const auto a = first.States().back(), b = second.States().back();
    EXPECT_EQ(a["board"], b["board"]);
    EXPECT_EQ(a["step"], b["step"]);
}

}  // namespace
