// The sound set as `nightwall-headless --render-sounds` writes it, measured as a phone plays it:
// every effect must still be heard through a small speaker (a 400 Hz high-pass), nothing may
// clip, loops must not click at their seam, and the loudest sound must use the headroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace nightwall {
namespace {

// A default Wav has rate 0 and no samples, which is what a file refused by ReadWav leaves in the
// set.
struct Wav {
    int rate = 0;
    std::vector<double> mono;  // the two channels averaged, in [-1, 1]
};

// Little-endian, at most four bytes; the caller makes sure they exist. The cast to unsigned char
// keeps a byte of 0x80 or more from spreading its sign: 80 BB 00 00 gives 128 + 187 * 256 = 48000.
std::uint32_t Le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// Reads the plain 44-byte-header stereo 16-bit files the exporter writes; anything else fails.
bool ReadWav(const std::filesystem::path& file, Wav& wav) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size comes first, as every header read below relies on those 44 bytes.
    if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 8) != "WAVEfmt ") return false;
    if (Le(b, 20, 2) != 1 || Le(b, 22, 2) != 2 || Le(b, 34, 2) != 16) return false;
    const std::uint32_t bytes = Le(b, 40, 4);
    // The samples must fill the rest of the file exactly, so a cut-off file or one with a further
    // chunk is refused.
    if (std::string(b.data() + 36, 4) != "data" || 44 + bytes != b.size()) return false;
    wav.rate = static_cast<int>(Le(b, 24, 4));
    for (std::size_t i = 44; i + 3 < b.size(); i += 4) {
        // The narrowing restores the sign: FF FF is read as 65535 and becomes -1.
        const auto l = static_cast<std::int16_t>(Le(b, i, 2)), r = static_cast<std::int16_t>(Le(b, i + 2, 2));
        wav.mono.push_back((l + r) / (2.0 * 32767.0));
    }
    return true;
}

// A fourth-order Butterworth high-pass (two second-order sections): what a phone's speaker leaves.
std::vector<double> HighPass(const std::vector<double>& x, int rate, double cutoff) {
    // The usual biquad high-pass with Q = 1/sqrt(2), hence alpha = sin(w0) / (2Q) = sin(w0) /
    // sqrt(2). All coefficients are divided by a0 here, so the loop below need not.
    const double w0 = 2 * std::numbers::pi * cutoff / rate, c = std::cos(w0), alpha = std::sin(w0) / std::sqrt(2.0);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> y = x;
    // The second pass filters the first one's output with its history cleared. Each takes 3 dB off
    // at the cutoff, so together they take 6 dB there and fall by 24 dB per octave below it.
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& s : y) {
            const double out = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The order matters: the older values move on before x1 and y1 are replaced, and s is
            // overwritten last because x1 still needs the input.
            x2 = x1, x1 = s, y2 = y1, y1 = out, s = out;
        }
    }
    return y;
}

// The loudest 100 ms of a sound, in dB below full scale: how loud it strikes the ear, whatever
// the length of its tail.
double MomentaryDb(const std::vector<double>& x, int rate) {
    // 4800 samples at 48000 Hz; a shorter sound is averaged over its own length, not padded with
    // silence.
    const std::size_t n = std::min<std::size_t>(x.size(), static_cast<std::size_t>(rate / 10));
    double sum = 0, best = 0;
    // A running sum of squares: each step adds the new sample and drops the one leaving the
    // window. Only full windows count, so the first is judged at i = n - 1.
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= n) sum -= x[i - n] * x[i - n];
        if (i + 1 >= n) best = std::max(best, sum / static_cast<double>(n));
    }
    // A mean square is a power, hence 10 and not 20 times the logarithm. The floor keeps silence,
    // or an empty sound, at -120 dB instead of minus infinity.
    return 10 * std::log10(std::max(best, 1e-12));
}

// Works on amplitude, so 0.5 gives about -6 dB; silence ends at -180 dB.
double PeakDb(const std::vector<double>& x) {
    double peak = 0;
    for (double s : x) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(std::max(peak, 1e-9));
}

bool IsLoop(const std::string& name) { return name.rfind("bgm_", 0) == 0; }

class RenderedSounds : public testing::DriverProcess {
protected:
    // Uses EXPECT, as ASSERT cannot stand in a function that returns a value; a bad file is
    // reported and still enters the set. The keys are file names without their extension.
    std::map<std::string, Wav> Render() {
        const auto out = dir_ / "sounds";
        const auto r = RunDriver({"--render-sounds", out.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, Wav> set;
        for (const auto& e : std::filesystem::directory_iterator(out)) {
            Wav w;
            EXPECT_TRUE(ReadWav(e.path(), w)) << e.path() << " is not a 16-bit stereo PCM WAV file";
            set[e.path().stem().string()] = std::move(w);
        }
        return set;
    }
};

TEST_F(RenderedSounds, WritesEveryVariationNamedAfterItsGroup) {
    const auto set = Render();
    for (const char* name : {"merge_merge3", "merge_merge4", "merge_merge5", "warning", "click", "cannon_shoot",
                             "bgm_day", "bgm_night_normal", "bgm_night_dragon_mother"})
        EXPECT_TRUE(set.count(name)) << name << ".wav is missing";
    for (const auto& [name, wav] : set) {
        EXPECT_EQ(wav.rate, 48000) << name;
        EXPECT_FALSE(wav.mono.empty()) << name;
    }
}

TEST_F(RenderedSounds, CarryOnAPhoneSpeakerWithoutClippingOrClicks) {
    const auto set = Render();
    ASSERT_TRUE(set.count("merge_merge3"));
    const Wav& merge = set.at("merge_merge3");
    // The merge is the yardstick: every other effect is compared with its level through the same
    // filter.
    const double merge_phone = MomentaryDb(HighPass(merge.mono, merge.rate, 400), merge.rate);
    double loudest_effect = -100;
    for (const auto& [name, wav] : set) {
        const auto& x = wav.mono;
        ASSERT_GE(x.size(), 2u) << name;
        const double peak = PeakDb(x);
        EXPECT_LT(peak, -0.1) << name << " reaches full scale";
        // Counts equal neighbours beyond half of full scale. Three equal samples make a run of 2
        // and pass, four make 3 and fail; quiet stretches and silence do not count.
        int flat = 0, longest_flat = 0;  // a flat top at the peak is what a clip leaves
        for (std::size_t i = 1; i < x.size(); ++i) {
            flat = (x[i] == x[i - 1] && std::fabs(x[i]) > 0.5) ? flat + 1 : 0;
            longest_flat = std::max(longest_flat, flat);
        }
        EXPECT_LT(longest_flat, 3) << name << " is flat-topped";
        if (IsLoop(name)) {
            // The jump from the last frame back to the first is no bigger than the steps around it.
            double local = 0;
            // 63 steps from the start and 63 from the end, hence the 126. The seam may jump four
            // times their mean, and the 0.01 keeps a very quiet passage from failing over a tiny
            // step.
            for (std::size_t i = 1; i < 64; ++i)
                local += std::fabs(x[i] - x[i - 1]) + std::fabs(x[x.size() - i] - x[x.size() - i - 1]);
            local /= 126;
            EXPECT_LE(std::fabs(x.front() - x.back()), std::max(4 * local, 0.01)) << name << " clicks at its seam";
            // Music skips the checks below: it may start and end away from zero as long as the two
            // ends meet, and it does not count towards the loudest effect.
            continue;
        }
        EXPECT_LT(std::fabs(x.front()), 0.01) << name << " starts with a click";
        EXPECT_LT(std::fabs(x.back()), 0.01) << name << " is cut off";
        loudest_effect = std::max(loudest_effect, peak);
        const double phone = MomentaryDb(HighPass(x, wav.rate, 400), wav.rate);
        // The limit holds both ways: an effect more than 10 dB above the merge fails as well as
        // one too faint.
        EXPECT_NEAR(phone, merge_phone, 10.0) << name << " through a 400 Hz high-pass, against the merge";
    }
    EXPECT_GT(loudest_effect, -2.0) << "the loudest effect leaves more than 2 dB of headroom unused";
}

TEST_F(RenderedSounds, TheWarningStaysUnderAMergeAndTheMusicUnderTheEffects) {
    const auto set = Render();
    for (const char* name : {"warning", "merge_merge3", "bgm_day", "bgm_night_normal", "bgm_night_dragon_mother"})
        ASSERT_TRUE(set.count(name)) << name;
    // Both helpers take the loudest 100 ms, so music is judged by its strongest moment, not its
    // average.
    auto level = [&](const char* name) { return MomentaryDb(set.at(name).mono, set.at(name).rate); };
    auto phone = [&](const char* name) {
        return MomentaryDb(HighPass(set.at(name).mono, set.at(name).rate, 400), set.at(name).rate);
    };
    // Compared unfiltered too, so that bass a small speaker drops cannot make the warning the
    // louder one elsewhere.
    EXPECT_LT(level("warning"), level("merge_merge3"));
    EXPECT_LT(phone("warning"), phone("merge_merge3"));
    for (const char* music : {"bgm_day", "bgm_night_normal", "bgm_night_dragon_mother"})
        EXPECT_LT(phone(music), phone("merge_merge3")) << music;
}

TEST_F(RenderedSounds, AFolderThatCannotBeMadeIsAnError) {
    // A plain file stands where the parent folder would have to be, so creating the folder must
    // fail.
    std::ofstream(dir_ / "file") << "x";
    const auto r = RunDriver({"--render-sounds", (dir_ / "file" / "sounds").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("error:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nightwall
