// The driver's `screenshot FILE`: a PNG of the current frame at the --size asked for (1080 x 1920
// unless given), drawn offscreen with no display, and a clear error for a file it cannot write.
#include <gtest/gtest.h>

#include <fstream>

#include <stb/stb_image.h>

#include "support/driver_process.h"

namespace nightwall {
namespace {

class ScreenshotDriver : public testing::DriverProcess {};

TEST_F(ScreenshotDriver, DrawsTheFrameAtTheAskedSizeAndRefusesAnUnwritableFile) {
    struct Case {
        std::vector<std::string> size_args;
        int width, height;
    };
    for (const Case& c : {Case{{}, 1080, 1920}, Case{{"--size", "540x960"}, 540, 960}}) {
        const auto picture = dir_ / ("day_" + std::to_string(c.width) + ".png");
        const auto script = dir_ / "script.txt";
        std::ofstream(script) << "pref-int VESK_Pref_Tutorial_First 1\nboot\nplay\nsettle\nscreenshot " << picture.string()
                              << "\n";
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--seed", "2", "--script", script.string()};
        args.insert(args.end(), c.size_args.begin(), c.size_args.end());
        const auto r = RunDriver(args, "shot" + std::to_string(c.width));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = r.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["width"], c.width);
        EXPECT_GT(lines[0]["sprites"].get<int>(), 36);
        EXPECT_EQ(lines[0]["missing_sprites"], 0);
        int w = 0, h = 0, n = 0;
        stbi_uc* pixels = stbi_load(picture.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        stbi_image_free(pixels);
    }
    // A full disk (/dev/full) once printed the success line for a PNG of 0 bytes.
    for (const std::string& target : {(dir_ / "no/such/folder/x.png").string(), std::string("/dev/full")}) {
        const auto script = dir_ / "bad.txt";
        std::ofstream(script) << "boot\nscreenshot " << target << "\n";
        const auto r = RunDriver({"--data-dir", (dir_ / "data2").string(), "--script", script.string()}, "bad");
        EXPECT_EQ(r.status, 2) << target;
        EXPECT_NE(r.err.find("error: line 2: cannot write " + target), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace nightwall
