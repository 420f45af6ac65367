// Reading services.json, field by field: a wrong type keeps that field's default.
#include "services/service_config.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data_file.h"
#include "platform/log.h"

namespace nightwall {
namespace {

// Far above any real configuration; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

void Text(const nlohmann::json& doc, const char* key, std::string& out) {
    if (doc.contains(key) && doc[key].is_string()) out = doc[key].get<std::string>();
}

// The version is shown on the version label and sent with reports: a short run of letters,
// digits and ". - + _", else the default stays (with a warning).
void AppVersion(const nlohmann::json& doc, ServiceConfig& config) {
    std::string& out = config.app_version;
    std::string text;
    Text(doc, "app_version", text);
    const bool fits = !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == '_';
    });
    if (fits) out = text;
    else if (doc.contains("app_version"))
        config.Problem("services.json: app_version is not a short version text; using " + out);
}

struct Context {
    platform::Host* host = nullptr;
    std::filesystem::path data_dir;
    ServiceConfig config;
};

Context& TheContext() {
    static Context context;
    return context;
}

}  // namespace

ServiceConfig ServiceConfig::Load(const std::filesystem::path& dir) {
    ServiceConfig config;
    // Without a data folder the name alone would be read from whatever folder the game was started in.
    if (dir.empty()) return config;
    bool missing = false;
    std::string error;
    const std::optional<std::string> text = platform::DataFile::Read(dir / kFileName, kMaxFileBytes, missing, error);
    if (!text) {
        if (!missing) config.Problem(error + "; services not configured");
        return config;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        config.Problem(std::string(kFileName) + " is not a JSON object; services not configured");
        return config;
    }
    Text(doc, "app_id", config.app_id);
    Text(doc, "first_open_host", config.first_open_host);
    Text(doc, "netcheck_url", config.netcheck_url);
    Text(doc, "support_email", config.support_email);
    Text(doc, "store_url", config.store_url);
    AppVersion(doc, config);
    if (doc.contains("timeout_ms") && doc["timeout_ms"].is_number_integer()) {
        const long t = doc["timeout_ms"].get<long>();
        if (t > 0 && t <= 60000) config.timeout_ms = t;
    }
    auto seconds = [&](const char* key, double& out) {
        if (doc.contains(key) && doc[key].is_number()) {
            const double v = doc[key].get<double>();
            if (v >= 0.0 && v <= 600.0) out = v;
        }
    };
    seconds("video_seconds", config.video_seconds);
    seconds("video_load_seconds", config.video_load_seconds);
    return config;
}

void ServiceConfig::Problem(std::string what) {
    platform::Log::Warning(what);
    problems.push_back(std::move(what));
}

void ServiceContext::Set(platform::Host* host, std::filesystem::path data_dir, ServiceConfig config) {
    TheContext() = {host, std::move(data_dir), std::move(config)};
}

void ServiceContext::Clear() { TheContext() = {}; }
platform::Host* ServiceContext::Host() { return TheContext().host; }
const std::filesystem::path& ServiceContext::DataDir() { return TheContext().data_dir; }
const ServiceConfig& ServiceContext::Config() { return TheContext().config; }

}  // namespace nightwall
