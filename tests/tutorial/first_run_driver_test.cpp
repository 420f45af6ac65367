// A whole first run through nightwall-headless, as the driver's scripts play it: from a fresh store
// through the scripted steps 0 to 10, the first free day, the first night under its lesson and the
// first morning's two lessons (tests/scripts/first_run.txt).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* state;
    int tutorial_step;
    float time_scale;
    int moves;
    int wave;
};

// One line per `state` of the script, in order.
const Expected kStates[] = {
    {"tutorial_input", 0, 1, 5, 0},   // play: the script's first step
    {"tutorial_input", 0, 1, 5, 0},   // "next" at once: the button has not come in yet
    {"tutorial_input", 1, 1, 5, 0},   // after it has
    {"tutorial_input", 2, 1, 5, 0},   // step 1's swipe merged the cannons
    {"tutorial_input", 4, 1, 5, 0},   // step 3's swipe made no merge
    {"tutorial_input", 5, 1, 5, 0},   // step 4's swipe merged the catapults
    {"tutorial_input", 7, 1, 5, 0},   // two "next"
    {"tutorial_input", 8, 1, 4, 0},   // step 7's swipe cost a move and made the chest
    {"tutorial_input", 9, 1, 6, 0},   // the chest paid two
    {"user_input", -1, 1, 6, 0},      // step 10's "next" ends the script
    {"day_to_night", 300, 0, 0, 0},   // the moves are spent: the first-night lesson stops time
    {"day_to_night", 300, 0, 0, 0},   // two seconds later nothing has moved
    {"day_to_night", -1, 1, 0, 0},    // "next" lets the night fall
    {"user_input", 400, 0, 5, 1},     // the first morning
    {"user_input", 401, 0, 5, 1},     // the nights-survived indicator
    {"user_input", -1, 1, 5, 1},      // and the day goes on
};

std::string Slurp(FILE* f) {
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    return out;
}

TEST(FirstRunDriver, AFreshStorePlaysTheScriptIntoTheFirstNightAndMorning) {
    const fs::path data = fs::temp_directory_path() / ("nightwall-first-run-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const fs::path script = fs::path(NIGHTWALL_TEST_SCRIPTS_DIR) / "first_run.txt";
    const std::string command = std::string("'") + NIGHTWALL_HEADLESS_BIN + "' --seed 3 --data-dir '" + data.string() +
                                "' --script '" + script.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    const std::string out = Slurp(pipe);
    const int status = ::pclose(pipe);
    fs::remove_all(data);
    ASSERT_EQ(status, 0) << out;

    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) states.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(states.size(), std::size(kStates)) << out;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Expected& e = kStates[i];
        const nlohmann::json& s = states[i];
        EXPECT_EQ(s["state"], e.state) << "state line " << i;
        EXPECT_EQ(s["tutorial_step"], e.tutorial_step) << "state line " << i;
        EXPECT_EQ(s["time_scale"].get<float>(), e.time_scale) << "state line " << i;
        EXPECT_EQ(s["step"], e.moves) << "state line " << i;
        EXPECT_EQ(s["wave"], e.wave) << "state line " << i;
    }
    EXPECT_EQ(states[10]["time"], states[11]["time"]) << "game time stands still under the lesson";
    EXPECT_EQ(states[11]["dragons"], 0) << "no dragon has come";
}

}  // namespace
