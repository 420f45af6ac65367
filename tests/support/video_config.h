// Sets the stand-in rewarded video's lengths for one test (before the game boots) and puts the
// services' context back after: a test that needs "no video ready" makes the loading long.
#pragma once

#include "services/service_config.h"

namespace nightwall::testing {

class VideoConfig {
public:
    VideoConfig(double video_seconds, double load_seconds) {
        ServiceConfig config;
        config.video_seconds = video_seconds;
        config.video_load_seconds = load_seconds;
        ServiceContext::Set(nullptr, {}, config);
    }
    ~VideoConfig() { ServiceContext::Clear(); }
    VideoConfig(const VideoConfig&) = delete;
    VideoConfig& operator=(const VideoConfig&) = delete;
};

}  // namespace nightwall::testing
