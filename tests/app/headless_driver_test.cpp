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

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "platform/instance_lock.h"
#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;

using nightwall::testing::DriverResult;

// Reads raw bytes, with no newline translation, so results can be compared byte for byte. A file
// that cannot be opened gives an empty string and no error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the headless driver as a separate process and hands back its status, standard output and
// standard error. The folder dir_/data is kept between runs within one test, which is how a second
// run sees what the first one saved. A test that needs a new player between runs must delete that
// folder itself.
class HeadlessDriver : public nightwall::testing::DriverProcess {
protected:
    /// Runs the driver on `script` with `flags` (a data dir of this test is always given).
    DriverResult Run(const std::string& script, const std::vector<std::string>& flags = {"--seed", "7"}) {
        const fs::path script_file = dir_ / "script.txt";
        // The script is overwritten by each call, and the temporary stream closes it before the
        // driver starts reading.
        std::ofstream(script_file) << script;
        return RunFile(script_file, flags);
    }

    // The caller's flags go after the data folder and the script. Flags passed to Run replace its
    // default of seed 7 and are not added to it, which is why callers that want events repeat the
    // seed.
    DriverResult RunFile(const fs::path& script_file, std::vector<std::string> flags) {
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--script", script_file.string()};
        args.insert(args.end(), flags.begin(), flags.end());
        return RunDriver(args);
    }
};

TEST_F(HeadlessDriver, ScriptedDayRunsIntoTheNightAndTheNextDay) {
    const DriverResult r = RunFile(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "scripted_day.txt", {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = r.States();
    // The count is asserted before the indexing below. It equals the number of state commands the
    // script gets through, so adding one to scripted_day.txt shifts the indices used here.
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
    // A board is printed as text rows with blank-separated cells. Counting the tokens checks that
    // the 10 rows have 8 cells each, 80 in total, whatever the cells contain.
    for (const auto& s : states) {
        for (const auto& row : s["board"]) {
            std::istringstream tokens(row.get<std::string>());
            EXPECT_EQ(std::distance(std::istream_iterator<std::string>(tokens), std::istream_iterator<std::string>()), 8);
        }
    }
}

TEST_F(HeadlessDriver, WholeRunGoesThroughDaysAndNightsToTheGameOver) {
    const DriverResult r = RunFile(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt", {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = r.States();
    ASSERT_GE(states.size(), 3u);
    // The script's last two state lines bracket the end of the run: the one before last is taken
    // while the revive offer stands, the last one back on the menu.
    const auto& fallen = states[states.size() - 2];
    EXPECT_EQ(fallen["state"], "revive");
    EXPECT_EQ(fallen["hp"], 0);
    EXPECT_GE(fallen["wave"].get<int>(), 2);  // at least one night was survived
    std::vector<nlohmann::json> popups;
    // The script asks for popups twice, once with the revive offer up and once after it has gone,
    // and the order of the output lines tells the two apart.
    for (const auto& j : r.Lines())
        if (j.contains("popups")) popups.push_back(j["popups"]);
    ASSERT_EQ(popups.size(), 2u);
    auto names = [](const nlohmann::json& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p["name"]);
        return out;
    };
    const auto before = names(popups[0]);
    EXPECT_NE(std::find(before.begin(), before.end(), "RevivePopup"), before.end());
    // The revive offer must have left the list by the time the finish popup is in it, so both
    // halves are checked.
    const auto after = names(popups[1]);
    EXPECT_EQ(std::find(after.begin(), after.end(), "RevivePopup"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "GameFinishPopup"), after.end());
    EXPECT_EQ(states.back()["state"], "init");
    // The best result is compared with the wave the run fell on and not with a fixed number, so a
    // balance change that moves the end of the run does not break this line.
    EXPECT_EQ(states.back()["best"], fallen["wave"]);
    EXPECT_EQ(states.back()["level"], 1);
}

TEST_F(HeadlessDriver, SameSeedAndScriptGiveTheSameOutputByteForByte) {
    const fs::path script = fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "scripted_day.txt";
    const DriverResult a = RunFile(script, {"--seed", "11", "--events"});
    // Without this the second run would find the first one's saved progress and start from a
    // different state, and the outputs would differ for a reason other than the seed.
    fs::remove_all(dir_ / "data");
    const DriverResult b = RunFile(script, {"--seed", "11", "--events"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    fs::remove_all(dir_ / "data");
    const DriverResult c = RunFile(script, {"--seed", "12", "--events"});
    // Guards the equality above against passing for the wrong reason: if the seed were ignored,
    // seeds 11 and 12 would print the same text.
    EXPECT_NE(a.out, c.out);
}

TEST_F(HeadlessDriver, EventsPrintNameAndIntArgumentsBeforeTheFrameGoesOn) {
    const DriverResult r = Run("pref-int VESK_Pref_Tutorial_First 1\nplay\nframes 15\npress CloseButton\nframes 15\nswipe 1 1 right\nsettle\n", {"--seed", "7", "--events"});
    ASSERT_EQ(r.status, 0) << r.err;
    bool spent = false;
    // Lines without an "event" key give the default and fail the first test, so "args" is read
    // from event lines alone. The arguments [-1, 0] belong to the swipe, which spends one move.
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
        {"frames many\n", "error: line 1: frames needs a count N from 0 to 10000000"},
        {"# comment\n\nswipe 1 1 sideways\n", "error: line 3: swipe direction must be left, right, up or down"},
        {"pref-int VESK_Pref_Coin 1.5\n", "error: line 1: not an integer: 1.5"},
        {"play\nplay\n", "error: line 2: play is allowed only on the main menu (state init)"},
        {"tap 1\n", "error: line 1: tap needs cell X Y"},
        {"next now\n", "error: line 1: next takes no arguments"},
    };
    for (const Case& c : cases) {
        // A state command is added behind the bad line, so a script that carried on would show it
        // by printing a state.
        const DriverResult r = Run(std::string(c.script) + "state\n");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.script << " gave " << r.err;
        // The check for a printed state applies to the script starting with "pr", the 1.5 case.
        // The case that opens with a state command prints one state rightly, before its bad second
        // line, so the check cannot cover the whole table.
        for (const auto& j : r.Lines()) EXPECT_FALSE(j.contains("state") && c.script[0] == 'p' && c.script[1] == 'r');
        // Progress saved by one case would change what the next one starts from.
        fs::remove_all(dir_ / "data");
    }
}

// A name from the script is echoed as an unknown command is: control bytes escaped (an ESC once
// reached the terminal) and cut at 80 bytes (a 100 KB name was printed whole).
TEST_F(HeadlessDriver, NamesFromTheScriptAreEchoedEscapedAndCut) {
    const std::string long_name(100 * 1024, 'N');
    struct Case {
        std::string line;
        std::string error;
    };
    // In the source text a hex escape swallows each hex digit that follows it. These work because
    // the next characters, "[", "]" and "P", are not hex digits; a name starting with "B" after
    // \x07 would need the literal split.
    const Case cases[] = {
        {"press Play\x1b[2JButton", "nothing named Play\\x1b[2JButton can be pressed now"},
        {"press " + long_name, "nothing named " + std::string(80, 'N') + "... can be pressed now"},
        {"popup-call Revive\x1b]0;owned\x07Popup end_action", "popup Revive\\x1b]0;owned\\x07Popup is not shown"},
        {"popup-call " + long_name + " end_action", "popup " + std::string(80, 'N') + "... is not shown"},
    };
    for (const Case& c : cases) {
        const DriverResult r = Run("boot\n" + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line.substr(0, 40);
        EXPECT_NE(r.err.find("error: line 2: " + c.error), std::string::npos) << r.err.substr(0, 300);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
        // The long name is 102400 bytes. Limiting the whole of standard error catches it being
        // printed in full in some other message, not just in the expected one.
        EXPECT_LT(r.err.size(), 1000u);
    }
}

// Counts, times and cells the driver cannot honour are refused before anything runs: each of these
// once ran nothing, one frame, for days, or tapped the wrong cell.
TEST_F(HeadlessDriver, OutOfRangeCountsTimesAndCellsAreRefused) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Several values are picked for how they would wrap in 32 bits: 2147483648 turns negative,
    // 4294967297 becomes 1, and 4294967299 becomes 3, which would be a valid cell. Others sit just
    // past a limit, such as 10000001 and -101. A backslash in an unknown command is itself escaped
    // as \x5c, so it cannot be mistaken for the start of an escape. The final newline in those
    // expected texts pins that nothing follows.
    const Case cases[] = {
        {"frames 2147483648", "frames needs a count N from 0 to 10000000"},
        {"frames 4294967297", "frames needs a count N from 0 to 10000000"},
        {"frames 2000000000", "frames needs a count N from 0 to 10000000"},
        {"frames 10000001", "frames needs a count N from 0 to 10000000"},
        {"wait 3.4e38", "wait needs seconds S from 0 to 166666"},
        {"wait 200000", "wait needs seconds S from 0 to 166666"},
        {"settle 1e30", "settle takes optional seconds S from 0 to 166666"},
        {"tap 4294967299 4294967299", "tap cell coordinates must lie within -100..100"},
        {"tap 3 -101", "tap cell coordinates must lie within -100..100"},
        {"down 1e30 3", "down cell coordinates must lie within -100..100"},
        {"move 3 -1e30", "move cell coordinates must lie within -100..100"},
        {"swipe 4294967299 1 right", "swipe cell coordinates must lie within -100..100"},
        {"swipe 1 1 right 1e9", "swipe TILES must be a number from 0 to 100"},
        {std::string(200, 'z'), "unknown command: " + std::string(80, 'z') + "...\n"},
        {"\x01\x7f\\", "unknown command: \\x01\\x7f\\x5c\n"},
    };
    for (const Case& c : cases) {
        const DriverResult r = Run("boot\n" + c.line + "\nstate\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.err.find("error: line 2: " + c.error), std::string::npos) << c.line << " gave " << r.err;
        EXPECT_TRUE(r.States().empty()) << c.line << ": the script went on";
    }
}

// A line of any blanks is no command, whatever blanks it holds.
TEST_F(HeadlessDriver, LinesOfAnyBlanksAreSkipped) {
    // Carriage returns matter because a script saved with Windows line ends keeps one on its blank
    // lines. A form feed and a vertical tab are blanks too. One state line with status 0 shows
    // that both real commands were still found among them.
    const DriverResult r = Run(" \r \n\r\r\n\f\n\v\n \t\f\v\r\nboot\n\r\nstate\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.States().size(), 1u);
}

// Flags the driver cannot honour get a message and status 2; --help is the usage and status 0.
TEST_F(HeadlessDriver, BadFlagsAreRefusedAndHelpShowsTheUsage) {
    const std::string script = (dir_ / "script.txt").string();
    // The file has to exist, so that the case joining --script and --bot is refused for the
    // combination and not for a missing script.
    std::ofstream(script) << "boot\n";
    struct Case {
        std::vector<std::string> args;
        const char* message;  // on stderr, or on stdout for status 0
        int status;
    };
    // The last row shows that help comes before the other checks: --runs without --bot is refused
    // in an earlier row, yet with --help the usage is printed and the status is 0.
    const Case cases[] = {
        {{"--data-dir", ""}, "error: --data-dir needs a folder", 2},
        {{"--script", dir_.string()}, "error: --script names a folder", 2},
        {{"--script", (dir_ / "missing.txt").string()}, "error: cannot read script", 2},
        {{"--script", ""}, "error: --script needs a file", 2},
        {{"--runs", "3"}, "error: --runs needs --bot", 2},
        {{"--safe-area", "80"}, "error: --safe-area needs TOP,BOTTOM", 2},
        {{"--safe-area", "80,-1"}, "error: --safe-area needs TOP,BOTTOM", 2},
        {{"--safe-area", "80,40x"}, "error: --safe-area needs TOP,BOTTOM", 2},
        {{"--bot", "--script", script}, "error: --script and --bot do not go together", 2},
        {{"--frob\x01nicate"}, "error: unknown flag --frob\\x01nicate", 2},
        {{"--help"}, "usage: nightwall-headless", 0},
        {{"--data-dir", (dir_ / "data").string(), "--help", "--runs", "3"}, "usage: nightwall-headless", 0},
    };
    for (const Case& c : cases) {
        // RunDriver is called directly because Run and RunFile would put their own --data-dir and
        // --script in front of the flags under test.
        const DriverResult r = RunDriver(c.args);
        const std::string where = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.status, c.status) << where << ": " << r.err;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.message), std::string::npos) << where << " gave " << r.err;
    }
}

// The revive offer of a quit run is gone with it: its callback can no longer be called (it once
// ran on a destroyed night driver).
TEST_F(HeadlessDriver, QuitDismissesTheReviveOffer) {
    std::ifstream whole(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt");
    std::string script, line;
    // The first 88 lines of whole_run.txt take the game up to the revive offer. The number is tied
    // to that file and to seed 5, so an edit to the script may need a new count here; the
    // assertion on offered below reports it.
    for (int i = 0; i < 88 && std::getline(whole, line); ++i) script += line + "\n";
    const DriverResult r = Run(script + "popups\nquit\npopup-call RevivePopup reveve_action\nstate\n", {"--seed", "5"});
    bool offered = false;
    for (const auto& j : r.Lines())
        if (j.contains("popups"))
            for (const auto& p : j["popups"]) offered = offered || p["name"] == "RevivePopup";
    ASSERT_TRUE(offered) << "the script no longer reaches the revive offer: " << r.out;
    // The popup-call is the line that fails: after quit the popup is no longer shown, so its
    // callback is refused with status 2 and the state command behind it does not run.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("popup RevivePopup is not shown"), std::string::npos) << r.err;
}

// The driver's quit is the pause menu's: from the pause popup it closes the popup as well, and the
// menu shows with time running, as a press of the quit button leaves it.
TEST_F(HeadlessDriver, QuitFromThePausePopupClosesItAsItsQuitButtonDoes) {
    // The preferences mark the tutorials as done, so no lesson stands in the way of the presses.
    // The CloseButton press then clears the popup that opens when play starts.
    const std::string start =
        "pref-int VESK_Pref_Tutorial_First 1\npref-int VESK_Pref_Tutorial_Wall 1\npref-int VESK_Pref_Tutorial_Tower 1\n"
        "pref-int VESK_Pref_Tutorial_First_Night 1\npref-int VESK_Pref_Tutorial_First_Day 1\n"
        "play\nframes 15\npress CloseButton\nframes 15\n";
    struct Case {
        const char* what;
        std::string script;
    };
    // The first two cases reach the menu from the pause popup by different commands and the third
    // without pausing. They share one set of expectations, which is what makes the driver's quit
    // equal to the button's.
    const Case cases[] = {
        {"quit", start + "press PauseButton\nframes 20\nquit\nframes 30\npopups\nstate\n"},
        {"press QuitButton", start + "press PauseButton\nframes 20\npress QuitButton\nframes 30\npopups\nstate\n"},
        {"quit without the pause", start + "quit\nframes 30\npopups\nstate\n"},
    };
    for (const Case& c : cases) {
        // A run saved by the previous case would be resumed by play, so each case gets an empty
        // folder.
        fs::remove_all(dir_ / "data");
        const DriverResult r = Run(c.script);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        // This stays null until a popups line is read, and null does not equal an empty array, so
        // a missing line fails the comparison below instead of passing as "no popups".
        nlohmann::json popups;
        for (const auto& j : r.Lines())
            if (j.contains("popups")) popups = j["popups"];
        EXPECT_EQ(popups, nlohmann::json::array()) << c.what;
        const auto states = r.States();
        ASSERT_EQ(states.size(), 1u) << c.what;
        EXPECT_EQ(states[0]["state"], "init") << c.what;
        EXPECT_EQ(states[0]["time_scale"], 1.0) << c.what;
    }
}

// A second copy on the same data folder would overwrite the first one's saves: it stops.
TEST_F(HeadlessDriver, SecondCopyOnTheSameFolderStops) {
    fs::create_directories(dir_ / "data");
    {
        // The lock is held by the test process itself while the driver runs as another process.
        // Its lifetime is this block: the lock is released at the closing brace, and the run after
        // it shows that the folder can be used again.
        platform::InstanceLock first;
        ASSERT_EQ(first.Acquire(dir_ / "data"), platform::InstanceLock::Outcome::Held);
        const DriverResult r = Run("boot\nstate\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("error: the game is already running with the data folder " + (dir_ / "data").string()),
                  std::string::npos)
            << r.err;
        // The refusal must come before the script starts, so not even the state line may appear.
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(Run("boot\nstate\n").status, 0) << "the lock outlived its holder";
}

// Anyone who can write the data folder can plant a folder, a FIFO or a symlink under one of the
// game's names. None of them may abort or hang the start, nor be written through: the file a
// symlink points at keeps its bytes. The lock alone refuses to start without it, since then a
// second copy could be writing the same saves unseen.
TEST_F(HeadlessDriver, PlantedFoldersFifosAndSymlinksInTheDataFolder) {
    // Puts one kind of obstacle at the path `at`. The target is used by the two symlink kinds
    // alone, and the dangling one points at a name beside it that does not exist.
    struct Plant {
        const char* kind;
        std::function<void(const fs::path& at, const fs::path& target)> make;
    };
    // The folder gets a child so that it is not empty and a plain remove cannot clear it away.
    // Opening a FIFO for reading blocks until some process opens it for writing, which nothing
    // here does, so a start that opens one without checking would hang.
    const Plant plants[] = {
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }},
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"symlink", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
        {"dangling symlink", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target.string() + "-new", at); }},
    };
    struct Name {
        const char* name;
        int status;
        const char* err;  // what standard error says of it
    };
    // The lock file is the one name where the expected status is 2; with the other four the game
    // must still boot and answer the state command.
    const Name names[] = {
        {"services.json", 0, "services not configured"},
        {"analytics.jsonl", 0, ""},
        {"prefs.sqlite3", 0, ""},
        {"prefs.sqlite3-wal", 0, ""},
        {"nightwall.lock", 2, "error: cannot lock the data folder"},
    };
    alarm_seconds_ = 60;  // a FIFO once blocked the start for ever
    const fs::path target = dir_ / "elsewhere.db";
    for (const Name& n : names) {
        for (const Plant& p : plants) {
            SCOPED_TRACE(std::string(n.name) + " is a " + p.kind);
            // Every round starts from the same files. Deleting the data folder removes a symlink
            // inside it but not what it points at, so the target is deleted separately and built
            // again.
            fs::remove_all(dir_ / "data");
            fs::remove_all(target);
            fs::remove_all(target.string() + "-new");
            sqlite3* other = nullptr;
            // The target is a real database with a table in it. SQLite would open it through a
            // symlink without complaint and could add tables of its own, so a changed byte shows
            // that the link was followed.
            sqlite3_open(target.c_str(), &other);
            sqlite3_exec(other, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1)",
                         nullptr, nullptr, nullptr);
            sqlite3_close(other);
            // Read after the connection is closed, when SQLite has finished writing, so later
            // differences come from the driver.
            const std::string before = ReadAll(target);
            fs::create_directories(dir_ / "data");
            p.make(dir_ / "data" / n.name, target);
            const DriverResult r = Run("boot\nstate\n");
            EXPECT_EQ(r.status, n.status) << r.err;
            if (n.status == 0) {
                EXPECT_EQ(r.States().size(), 1u) << r.err;
            }
            EXPECT_NE(r.err.find(n.err), std::string::npos) << r.err;
            EXPECT_EQ(ReadAll(target), before) << "written through the symlink";
            // Opening a dangling symlink for writing with creation allowed makes the file it
            // points at, so the appearance of this name gives the write away.
            EXPECT_FALSE(fs::exists(target.string() + "-new")) << "made through the dangling symlink";
            // SQLite keeps its write-ahead log beside the database it opened. A log next to the
            // target would mean it had been opened as the game's own store, even with its main
            // file unchanged.
            EXPECT_FALSE(fs::exists(target.string() + "-wal"));
        }
    }
}

// Whenever progress will not be saved the player hears why on standard error, the log being off.
TEST_F(HeadlessDriver, ProgressThatWillNotBeSavedIsTold) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> make;
        std::vector<std::string> flags;
        const char* reason;
    };
    // Declared outside the table because the third case stores the connection here through a
    // reference. It has to stay open while the driver runs, since closing it would release the
    // lock.
    sqlite3* other = nullptr;
    // The first two cases put a plain file where the data folder should be, so the folder cannot
    // be made; one goes through a script and the other through the bot. The third leaves the
    // folder usable and blocks the writes alone.
    const Case cases[] = {
        {"data folder is a file", [](const fs::path& data) { std::ofstream(data) << "x"; }, {"--seed", "7"},
         "progress will not be saved: cannot make data folder"},
        {"bot on a file", [](const fs::path& data) { std::ofstream(data) << "x"; }, {"--seed", "7", "--bot"},
         "progress will not be saved: cannot make data folder"},
        {"database held by another writer",
         [&other](const fs::path& data) {
             fs::create_directories(data);
             sqlite3_open((data / "prefs.sqlite3").c_str(), &other);
             // The table is committed before BEGIN EXCLUSIVE opens a transaction that is left
             // unfinished. In WAL mode such a transaction keeps other connections from writing
             // while they may still read, so the driver can open the store but not save to it.
             sqlite3_exec(other, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                 "CHECK (kind IN ('int','float','string')), value NOT NULL); BEGIN EXCLUSIVE",
                          nullptr, nullptr, nullptr);
         },
         {"--seed", "7"}, "progress will not be saved: cannot write to"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "data");
        c.make(dir_ / "data");
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        // The driver refuses --script together with --bot, so the bot case gets no script. The
        // test looks at the last flag, so --bot must stay last in its row.
        if (c.flags.back() != "--bot") {
            // Setting a preference before boot makes the run try to write to the store, which is
            // what brings out the message.
            std::ofstream(dir_ / "script.txt") << "pref-int VESK_Pref_Coin 5\nboot\nstate\n";
            args.insert(args.end(), {"--script", (dir_ / "script.txt").string()});
        }
        // Each write waits out the held lock: the game's 2 s made this test take 10 s.
        const std::vector<std::string> short_wait = {"NIGHTWALL_PREFS_BUSY_MS=50"};
        const DriverResult r = RunProgram(NIGHTWALL_HEADLESS_BIN, args, "run", short_wait);
        // Closing the connection rolls back its open transaction and frees the lock before the
        // next round deletes the folder. The pointer is cleared so that a later case does not
        // close it again.
        if (other) sqlite3_close(other);
        other = nullptr;
        // Lost saving is a warning and not a failure: the status stays 0 and the game still prints
        // its output.
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.name << " gave " << r.err;
        EXPECT_FALSE(r.out.empty()) << c.name << ": the game did not go on";
    }
}

TEST_F(HeadlessDriver, PrefStringTakesTheRestOfTheLine) {
    // The value contains a space after the comma. Split into words like other arguments, it would
    // arrive as "[3," with "0]" left over.
    const DriverResult r = Run("pref-string VESK_Pref_Tutorial_Tips_Drop_Water [3, 0]\nboot\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriver, RunSurvivesTheProcessAndResumesWithTheSameBoard) {
    const DriverResult first = Run("pref-int VESK_Pref_Tutorial_First 1\nplay\nframes 15\npress CloseButton\nframes 15\nswipe 1 1 right\nsettle\nstate\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // The data folder is kept on purpose, so play finds the saved run. The different seed matters:
    // a newly dealt board would come from 99 and not from 7, so an equal board shows that it was
    // loaded.
    const DriverResult second = Run("play\nstate\n", {"--seed", "99"});
    ASSERT_EQ(second.status, 0) << second.err;
    // The swipe in the first run changed the game before it was saved, so the comparison covers
    // progress made and not just the opening position.
    const auto a = first.States().back(), b = second.States().back();
    EXPECT_EQ(a["board"], b["board"]);
    EXPECT_EQ(a["step"], b["step"]);
}

}  // namespace

namespace {

std::vector<std::string> Strings(const nlohmann::json& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.get<std::string>());
    return out;
}

// Matches whole strings, so "bgm_night/normal" is not found by looking for "bgm_night".
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(HeadlessDriver, SoundsListsWhatStartedSinceTheLastLookAndAWholeRunLandsInAnalytics) {
    std::string run = ReadAll(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt");
    // The newlines on both sides make this match a line that is just "play" and not the word
    // inside another command.
    const std::size_t play = run.find("\nplay\n");
    ASSERT_NE(play, std::string::npos);
    // The 6 characters replaced are the four letters and both newlines. One look goes in before
    // play and two right after it; the one appended at the end of the script makes four.
    run.replace(play, 6, "\nsounds\nplay\nsounds\nsounds\n");
    const DriverResult r = Run(run + "sounds\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> looks;
    for (const auto& j : r.Lines())
        if (j.contains("sounds")) looks.push_back(Strings(j["sounds"]));
    ASSERT_EQ(looks.size(), 4u);
    // The looks check that the list is emptied by reading it. Before play there is nothing, after
    // play the day music comes first, and an immediate second look is empty again. The fourth
    // holds what started during the rest of the run.
    EXPECT_TRUE(looks[0].empty());
    ASSERT_FALSE(looks[1].empty());
    EXPECT_EQ(looks[1][0], "bgm_day/play");
    EXPECT_TRUE(looks[2].empty());
    const auto& rest = looks[3];
    // Tested for presence alone, with no order or count, so other sounds may come in between.
    for (const char* sound : {"whoosh", "day_to_night", "bgm_night/normal", "dragon_hit", "vibrate/MediumImpact",
                              "game_over", "vibrate/HeavyImpact"})
        EXPECT_TRUE(Contains(rest, sound)) << sound;

    // The run's analytics, one JSON line each, in the data folder.
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadAll(dir_ / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // Returns the first event of that name, or null. The pointer leads into the events vector, so
    // nothing may be added to it while a result is in use.
    auto find = [&](const char* name) -> const nlohmann::json* {
        for (const auto& e : events)
            if (e.value("event", "") == name) return &e;
        return nullptr;
    };
    ASSERT_TRUE(find("game_start"));
    // The level is compared as the string "0". A number 0 would not be equal, so this also fixes
    // the type that is reported.
    EXPECT_EQ((*find("game_start"))["params"], nlohmann::json({{"level", "0"}}));
    ASSERT_TRUE(find("game_finish")) << ReadAll(dir_ / "data" / "analytics.jsonl");
    const auto& finish = (*find("game_finish"))["params"];
    EXPECT_EQ(finish["level"], "0");
    EXPECT_EQ(finish["result"], "finish");
    // Values that depend on how the run plays out are checked by type alone: days must be an
    // integer and spend a floating-point number.
    EXPECT_TRUE(finish["days"].is_number_integer());
    EXPECT_EQ(finish["best"], 1);
    EXPECT_TRUE(finish["spend"].is_number_float());
    EXPECT_TRUE(find("ad_netstate"));
}

}  // namespace

namespace {

// That the ad layer was asked to show the video at `position` before the click `click` was
// reported, in the analytics a run left in `file`.
::testing::AssertionResult VideoAskedForBeforeItsClick(const fs::path& file, const std::string& position,
                                                       const std::string& click) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadAll(file));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // Gives the index of the first matching event, or -1 when there is none.
    auto at = [&](const std::function<bool(const nlohmann::json&)>& match) {
        const auto it = std::find_if(events.begin(), events.end(), match);
        return it == events.end() ? -1 : static_cast<int>(it - events.begin());
    };
    const int shown = at([&](const nlohmann::json& e) {
        return e.value("event", "") == "vesk_ad_event" && e["params"].value("event_type", "") == "show" &&
               e["params"].value("position", "") == position;
    });
    const int clicked = at([&](const nlohmann::json& e) { return e.value("event", "") == click; });
    // The missing cases have to be ruled out before the order is compared. With no video the index
    // is -1, which is smaller than the click's, so the last check alone would let it pass.
    if (shown < 0) return ::testing::AssertionFailure() << "no video shown at " << position << ": " << ReadAll(file);
    if (clicked < 0) return ::testing::AssertionFailure() << "no " << click;
    if (shown > clicked) return ::testing::AssertionFailure() << click << " reported before the video was asked for";
    return ::testing::AssertionSuccess();
}

// The game-over chest's video: the video is asked for first, then the click is reported (so the
// report follows what was asked of the ad layer).
TEST_F(HeadlessDriver, TheGameOverVideoIsAskedForBeforeItsClickIsReported) {
    // The script ends after the game over, and 200 more frames pass before the press. The driver
    // stops with status 2 when a named button cannot be pressed at that moment, so the status
    // check below also confirms that the button was there.
    const DriverResult r =
        Run(ReadAll(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt") + "frames 200\npress AdButton\nframes 10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(VideoAskedForBeforeItsClick(dir_ / "data" / "analytics.jsonl", "chest_reward",
                                            "game_reward_video_button_click"));
}

// The revive offer's video, likewise: asked for first, its click reported after.
TEST_F(HeadlessDriver, TheReviveVideoIsAskedForBeforeItsClickIsReported) {
    std::ifstream whole(fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "whole_run.txt");
    std::string script, line;
    // Four lines more than the quit test takes from the same file, with the default seed 7. The
    // count depends on the layout of whole_run.txt; if the offer moves, the AdButton press fails
    // and the status assertion shows it.
    for (int i = 0; i < 92 && std::getline(whole, line); ++i) script += line + "\n";
    const DriverResult r = Run(script + "frames 200\npress AdButton\nframes 10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(VideoAskedForBeforeItsClick(dir_ / "data" / "analytics.jsonl", "revive", "game_revive_video_button_click"));
}

// A shop purchase and a use through the driver's presses and taps: the state line's counts, the
// counts kept by the store across processes, and the analytics lines with their parameters.
TEST_F(HeadlessDriver, PropsBoughtAndUsedByPressesAreStoredAndReported) {
    // The same button is pressed twice with different results. With no swap in stock it opens the
    // buying popup, where CoinButton pays with coins; with three in stock it opens the use popup,
    // and the two taps choose the cells to exchange.
    const std::string script =
        "pref-int VESK_Pref_Tutorial_First 1\npref-int VESK_Pref_Tutorial_Wall 1\npref-int VESK_Pref_Tutorial_Tower 1\n"
        "pref-int VESK_Pref_Tutorial_First_Night 1\npref-int VESK_Pref_Tutorial_First_Day 1\npref-int VESK_Pref_Coin 300\n"
        "play\nframes 30\npress CloseButton\nframes 30\n"
        "press SwapButton\nframes 20\npopups\npress CoinButton\nframes 120\nstate\n"
        "press SwapButton\nframes 20\npopups\ntap 1 1\ntap 6 6\nframes 30\nsettle\nstate\n";
    const DriverResult first = Run(script);
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<nlohmann::json> popups;
    for (const auto& j : first.Lines())
        if (j.contains("popups")) popups.push_back(j["popups"]);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0][0]["name"], "PropBuyPopup");
    EXPECT_EQ(popups[1][0]["name"], "PropUsePopup");
    const auto states = first.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["props"], nlohmann::json::array({3, 0}));
    // The purchase costs 270 of the 300 coins set before boot, leaving 30. The analytics line for
    // the coins below must report the same two numbers.
    EXPECT_EQ(states[0]["coins"], 30);
    // One use takes the first count from 3 to 2 and leaves the second entry at 0.
    EXPECT_EQ(states[1]["props"], nlohmann::json::array({2, 0}));
    EXPECT_NE(states[0]["board"], states[1]["board"]) << "the swap moved two items";

    // A new process on the same data folder, without play: the count of 2 has to come from the
    // store, not from a running game.
    const DriverResult second = Run("state\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.States().at(0)["props"], nlohmann::json::array({2, 0}));

    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadAll(dir_ / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // Takes the parameters of the first event with that name. A missing event gives null, which
    // equals none of the objects below, so it shows up as a failed comparison.
    auto params = [&](const std::string& name) {
        for (const auto& e : events)
            if (e.value("event", "") == name) return e["params"];
        return nlohmann::json();
    };
    EXPECT_EQ(params("game_prop_buy_pop_show"), nlohmann::json({{"name", "swap"}}));
    EXPECT_EQ(params("consume_coin"), nlohmann::json({{"number", 270}, {"current", 30}, {"type", "swap"}, {"origin", ""}}));
    // Here number is the amount gained and current the stock afterwards, both 3 because the player
    // started with none. The use event below reports a stock of 2.
    EXPECT_EQ(params("game_prop_obtain"), nlohmann::json({{"name", "swap"}, {"origin", "coins"}, {"number", 3}, {"current", 3}}));
    EXPECT_EQ(params("game_prop_buy_button_click"), nlohmann::json({{"name", "swap"}, {"status", "success"}}));
    EXPECT_EQ(params("game_prop_consume"), nlohmann::json({{"name", "swap"}, {"level", "0"}, {"current", 2}}));
}

}  // namespace
