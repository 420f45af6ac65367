// Appending whole lines with POSIX write on an O_APPEND descriptor: one call per line.
#include "services/jsonl_analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/data_file.h"
#include "platform/log.h"
#include "services/main_thread_dispatcher.h"
#include "services/time_utils.h"

namespace nightwall {
namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

JsonlAnalyticsSink::JsonlAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {
    // O_RDWR rather than write-only: the last byte is read back through the same descriptor.
    const platform::DataFile::Opened opened = platform::DataFile::Open(file_, O_RDWR | O_CREAT | O_APPEND);
    if (opened.fd < 0) {
        platform::Log::Error("analytics: off, " + opened.error);
        return;
    }
    fd_ = opened.fd;
    // A line torn by a killed process is ended here, so the next line starts whole.
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    char last = '\n';
    if (size > 0 && ::pread(fd_, &last, 1, size - 1) == 1 && last != '\n') platform::DataFile::WriteAll(fd_, "\n", 1);
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonlAnalyticsSink::CheckDependencies(std::function<void(bool ready)> done) {
    const bool ready = fd_ >= 0;
    MainThreadDispatcher::Enqueue([done = std::move(done), ready] { done(ready); });
}

void JsonlAnalyticsSink::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) params[key] = ToJson(value);
    nlohmann::ordered_json line = {{"time_ms", VESK::TimeUtils::GetUTCCurrentMilliSecondsTimeStamp()},
                                   {"event", name},
                                   {"params", params}};
    Append(line);
}

void JsonlAnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    Append(nlohmann::ordered_json{{"time_ms", VESK::TimeUtils::GetUTCCurrentMilliSecondsTimeStamp()},
                                  {"user_property", name},
                                  {"value", value}});
}

void JsonlAnalyticsSink::Append(const nlohmann::ordered_json& line) {
    if (fd_ < 0) return;
    // Invalid UTF-8 in a value is replaced rather than thrown: analytics never stops the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!platform::DataFile::WriteAll(fd_, text.data(), text.size()))
        platform::Log::Error("analytics: write failed on " + file_.string());
}

std::vector<nlohmann::ordered_json> JsonlAnalyticsSink::ReadAll(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string text; std::getline(in, text);) {
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
        if (line.is_object()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace nightwall
