// Engine log: one switch, one minimum level, one sink.
#include "platform/log.h"

#include <cstdio>

namespace platform {
namespace {
// Filters lines by the switch and the minimum level, then hands each survivor to the sink or, when
// none is set, to standard error. The settings are process-wide and unsynchronised.
bool g_enabled = true;
LogLevel g_min_level = LogLevel::Info;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled || level < g_min_level) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // The precision bounds the read, because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }
void Log::SetMinimumLevel(LogLevel level) { g_min_level = level; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

}  // namespace platform
