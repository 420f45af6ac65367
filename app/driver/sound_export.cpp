// Renders through the game's own mixer, so a file holds what a player hears from one voice at full
// volume, not the recipe's raw output.
#include "driver/sound_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/audio_mixer.h"
#include "platform/object_template.h"
#include "platform/sound_bank.h"

namespace nightwall {
namespace {

// Shifting the value, rather than copying its memory, puts the low byte first on any host, as WAV
// requires. With `bytes` at 2 the upper half is dropped: 48000 (0xBB80) as four bytes goes out as
// 80 BB 00 00.
void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string SoundExport::FileName(const std::string& group, const std::string& variation, int variations) {
    return variations == 1 ? group : group + "_" + variation;
}

bool SoundExport::WriteWav(const std::filesystem::path& file, const std::vector<float>& stereo, int sample_rate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The header stands before the samples and holds their size, so it is worked out up front:
    // each float becomes two bytes, and 48000 stereo frames (96000 floats) give 192000.
    const auto data_bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 8 + 16 of format chunk and
    // 8 of data chunk header make 36, then the samples.
    PutLe(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);  // the format chunk's size
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 2, 2);   // stereo
    PutLe(out, static_cast<std::uint32_t>(sample_rate), 4);
    PutLe(out, static_cast<std::uint32_t>(sample_rate) * 4, 4);  // bytes a second
    PutLe(out, 4, 2);   // bytes a frame
    PutLe(out, 16, 2);  // bits a sample
    out.write("data", 4);
    PutLe(out, data_bytes, 4);
    for (const float s : stereo) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends inside 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 0.5 rounds to 16384.
        PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))), 2);
    }
    // Buffered bytes may fail only when they reach the disk, so flushing first lets the returned
    // stream state cover them.
    out.flush();
    return static_cast<bool>(out);
}

std::vector<SoundExport::Written> SoundExport::RenderAll(const std::filesystem::path& audio_dir,
                                                         const std::filesystem::path& out_dir, int sample_rate,
                                                         std::string& error) {
    platform::AudioMixer mixer(sample_rate);
    try {
        platform::SoundBank::Load(mixer, audio_dir);
    } catch (const platform::ContentError& e) {
        error = std::string("broken content: ") + e.what();
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    if (ec || !std::filesystem::is_directory(out_dir)) {
        error = "cannot make the folder " + out_dir.string();
        return {};
    }
    const auto all = mixer.Variations();
    // The name depends on the group's full count, so all variations are counted before the first
    // file is named.
    std::map<std::string, int> per_group;
    for (const auto& v : all) ++per_group[v.group];
    std::vector<Written> written;
    std::vector<float> pcm;
    for (const auto& v : all) {
        // Silences the previous variation, so that no tail of it is mixed into this file.
        mixer.StopAll();
        if (!mixer.Play(v.group, v.variation)) {
            error = "cannot play " + v.group + "/" + v.variation;
            return {};
        }
        // Two floats a frame, left and right; the length follows this variation's own frame count.
        pcm.assign(static_cast<std::size_t>(v.frames) * 2, 0.0f);
        mixer.Mix(pcm.data(), v.frames);
        Written w{FileName(v.group, v.variation, per_group[v.group]), {}, v.loop};
        w.file = out_dir / (w.name + ".wav");
        // A failure part way returns an empty list, but files written by earlier passes stay in
        // the folder.
        if (!WriteWav(w.file, pcm, sample_rate)) {
            error = "cannot write " + w.file.string();
            return {};
        }
        written.push_back(std::move(w));
    }
    return written;
}

}  // namespace nightwall
