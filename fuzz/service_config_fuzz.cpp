// Fuzzes the reader of services.json, the one file of the data folder a person writes by hand:
// any bytes give a configuration within the bounds the services rely on.
#include <cstdlib>

#include "fuzz_scratch.h"
#include "services/service_config.h"

using namespace nightwall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratch::Quiet();
    fuzz::FuzzScratch::Write(ServiceConfig::kFileName, fuzz::FuzzScratch::Text(data, size));
    const ServiceConfig config = ServiceConfig::Load(fuzz::FuzzScratch::Dir());
    if (config.timeout_ms <= 0 || config.timeout_ms > 60000) std::abort();
    if (!(config.video_seconds >= 0 && config.video_seconds <= 600)) std::abort();
    if (!(config.video_load_seconds >= 0 && config.video_load_seconds <= 600)) std::abort();
    return 0;
}
