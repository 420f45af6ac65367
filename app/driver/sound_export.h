// Writes every sound variation and music loop as the mixer plays it (group volume and master
// limiter included) into 16-bit PCM WAV files, so the set can be heard and measured outside the
// game: `nightwall-headless --render-sounds DIR`.
// Rule: one file per variation, named after its group, plus the variation's name when the group
// has several (`warning.wav`, `merge_merge3.wav`, `bgm_night_normal.wav`); a loop is one period.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class AudioMixer;
}

namespace nightwall {

class SoundExport {
public:
    struct Written {
        std::string name;  // the file name without ".wav"
        std::filesystem::path file;
        bool loop = false;
    };

    /// Renders the set read from `audio_dir` (sounds.json, music.json) at `sample_rate` into `out_dir`
    /// (made when missing). Returns the files written; on failure an empty list and `error`.
    static std::vector<Written> RenderAll(const std::filesystem::path& audio_dir, const std::filesystem::path& out_dir,
                                          int sample_rate, std::string& error);

    /// The file name (without ".wav") of one variation of a group with `variations` variations.
    static std::string FileName(const std::string& group, const std::string& variation, int variations);

    /// Writes interleaved stereo floats (clamped to [-1, 1]) as a 16-bit PCM WAV file.
    static bool WriteWav(const std::filesystem::path& file, const std::vector<float>& stereo, int sample_rate);
};

}  // namespace nightwall
