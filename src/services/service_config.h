// The services' configuration: values that belong to one installation or one publisher and are
// therefore never written in the code (the app identifier, the first-open endpoint's host, the
// connectivity page, the support address). Read from "services.json" in the data folder.
// Rule: a missing or broken file means "not configured": every service that needs a value then
// does nothing, with a warning, and the game goes on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Host;
}

namespace nightwall {

struct ServiceConfig {
    static constexpr const char* kFileName = "services.json";

    std::string app_id;           // "app_id": the app identifier (first-open report, store link)
    std::string first_open_host;  // "first_open_host": scheme and host, e.g. "https://t.example.com"
    std::string netcheck_url;     // "netcheck_url": a public page fetched to check the connection
    std::string support_email;    // "support_email": where feedback mail goes
    std::string store_url;        // "store_url": the store page; default from app_id
    std::string app_version = "1.0";  // "app_version"
    long timeout_ms = 5000;       // "timeout_ms": network requests give up after this
    double video_seconds = 5.0;       // "video_seconds": the stand-in video's length
    double video_load_seconds = 2.0;  // "video_load_seconds": how long the next video loads
    /// What was wrong with the file, for whoever installed the game: the executables print these
    /// (the engine log is off in them), the game goes on with the defaults.
    std::vector<std::string> problems;

    /// Reads `dir`/services.json; an absent or unreadable file, or no `dir`, gives the defaults.
    static ServiceConfig Load(const std::filesystem::path& dir);
    /// Notes a problem with the file (also to the engine log).
    void Problem(std::string what);
};

/// What the services reach of the process: the host, the data folder and the configuration.
/// Set once by the executable (or a test); everything copes with no host.
class ServiceContext {
public:
    static void Set(platform::Host* host, std::filesystem::path data_dir, ServiceConfig config);
    static void Clear();
    static platform::Host* Host();
    static const std::filesystem::path& DataDir();
    static const ServiceConfig& Config();
};

}  // namespace nightwall
