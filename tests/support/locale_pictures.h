// A picture test in one device language (the test's parameter, "en", "pt" or "es"): the texts
// come from that language's table, and Shoot saves the current frame as
// screenshots/<language>_<screen>.png in the test's working folder, to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/headless_game.h"
#include "run/screenshot.h"
#include "services/language_helper.h"
#include "services/locale.h"

namespace nightwall::testing {

class LocalePictures : public ::testing::TestWithParam<const char*> {
protected:
    LocalePictures() {
        LanguageHelper::SetPreferredLanguages({GetParam()});
        VESK::Locale::ResetForTests();
        std::filesystem::create_directories(dir_);
    }
    ~LocalePictures() override {
        LanguageHelper::SetPreferredLanguages({});
        VESK::Locale::ResetForTests();
    }
    void Shoot(HeadlessGame& g, const std::string& screen) {
        const auto file = dir_ / (std::string(GetParam()) + "_" + screen + ".png");
        EXPECT_EQ(Screenshot::Take(g, file), "") << screen;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }

    std::filesystem::path dir_ = std::filesystem::current_path() / "screenshots";
};

}  // namespace nightwall::testing
