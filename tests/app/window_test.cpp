// The window `nightwall` from outside: what it refuses before it opens a display, and failures it
// must not report as success. SDL's dummy video driver stands in for a display.
#include <gtest/gtest.h>

#include <fstream>

#include "support/driver_process.h"

namespace nightwall {
namespace {

namespace fs = std::filesystem;

class Window : public testing::DriverProcess {
protected:
    testing::DriverResult RunWindow(std::vector<std::string> args, const std::vector<std::string>& env) {
        args.insert(args.begin(), {"--data-dir", (dir_ / "data").string()});
        return RunProgram(NIGHTWALL_WINDOW_BIN, args, "window", env);
    }
    const std::vector<std::string> no_display_ = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    const std::vector<std::string> dummy_display_ = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
};

// A folder given as the script once played nothing and exited 0 (or, without a display, said
// only that there was none): it is refused first, as nightwall-headless refuses it.
TEST_F(Window, AScriptFolderIsRefusedBeforeTheDisplayOpens) {
    fs::create_directories(dir_ / "scripts");
    for (const auto& env : {no_display_, dummy_display_}) {
        const testing::DriverResult r = RunWindow({"--script", (dir_ / "scripts").string()}, env);
        EXPECT_EQ(r.status, 2) << env[0] << ": " << r.err;
        EXPECT_NE(r.err.find("error: --script names a folder: " + (dir_ / "scripts").string()), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// A frame report that cannot be written (a full disk) once went unsaid, with status 0.
TEST_F(Window, AFrameReportThatCannotBeWrittenFailsTheRun) {
    std::ofstream(dir_ / "script.txt") << "boot\nframes 3\n";
    const testing::DriverResult written =
        RunWindow({"--script", (dir_ / "script.txt").string(), "--frame-report", (dir_ / "frames.json").string()},
                  dummy_display_);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(fs::file_size(dir_ / "frames.json") > 0);
    const testing::DriverResult full =
        RunWindow({"--script", (dir_ / "script.txt").string(), "--frame-report", "/dev/full"}, dummy_display_);
    EXPECT_EQ(full.status, 2) << full.err;
    EXPECT_NE(full.err.find("error: cannot write /dev/full"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace nightwall
