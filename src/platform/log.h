// Engine log with levels. The game switches the output off at start; tests and tools can turn it
// back on or catch the lines. No behaviour may depend on what is logged.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// The engine's global log switch (the game's "log output off").
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Lines below this level are dropped even when enabled.
    static void SetMinimumLevel(LogLevel level);
    /// Replaces where lines go (default: standard error). An empty sink restores the default.
    static void SetSink(Sink sink);
};

}  // namespace platform
