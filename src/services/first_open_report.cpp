// Building, signing and sending the first-open report.
#include "services/first_open_report.h"

#include <sys/utsname.h>

#include <cctype>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/host.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "services/http_request.h"
#include "services/md5.h"
#include "services/service_config.h"

namespace nightwall {
namespace {

std::string OsVersion() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string("desktop ") + u.machine;
}

/// "pt-BR" -> "BR"; empty when the language names no region.
std::string Country(platform::Host* host) {
    if (!host) return {};
    const auto languages = host->PreferredLanguages();
    if (languages.empty()) return {};
    const std::string& code = languages.front();
    const std::size_t dash = code.find_first_of("-_");
    if (dash == std::string::npos) return {};
    std::string region = code.substr(dash + 1);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

std::string RandomRd() {
    std::random_device device;
    std::uniform_int_distribution<long long> pick(0, 2147483646);
    return std::to_string(pick(device));
}

}  // namespace

std::map<std::string, std::string> FirstOpenReport::Parameters(const FirstOpenInputs& in) {
    std::map<std::string, std::string> p = {{"country", in.country},       {"device_id", in.device_id},
                                            {"device_model", in.device_model}, {"os_version", in.os_version},
                                            {"platform", "ANDROID"},       {"rd", in.rd},
                                            {"version", in.version}};
    if (in.att) p["track_type"] = "ATT";
    return p;
}

std::string FirstOpenReport::Join(const std::map<std::string, std::string>& params, bool escape) {
    std::string out;
    for (const auto& [name, value] : params) {  // a std::map walks its names in ascending order
        if (!out.empty()) out += '&';
        out += name + "=" + (escape ? HttpRequest::Escape(value) : value);
    }
    return out;
}

std::string FirstOpenReport::Sign(const FirstOpenInputs& in) {
    std::map<std::string, std::string> p = Parameters(in);
    p[in.app_id.substr(0, 5)] = in.rd;
    return Md5Hex(Join(p, false));
}

std::string FirstOpenReport::Url(const std::string& host, const FirstOpenInputs& in) {
    std::map<std::string, std::string> p = Parameters(in);
    p["sign"] = Sign(in);
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/tracker/firstopen/" + HttpRequest::Escape(in.app_id) + "?" + Join(p, true);
}

void FirstOpenReport::ReportIfDue(platform::PrefsStore& prefs, std::function<void(bool)> done) {
    platform::Host* host = ServiceContext::Host();
    Report(prefs, ServiceContext::Config(), host ? host->DeviceId() : std::string(), false, std::move(done));
}

void FirstOpenReport::Report(platform::PrefsStore& prefs, const ServiceConfig& config, const std::string& device_id,
                             bool att, std::function<void(bool)> done) {
    auto finish = [&done](bool ok) {
        if (done) done(ok);
    };
    if (config.app_id.empty() || config.first_open_host.empty()) {
        platform::Log::Warning("appid not configured!");
        return finish(false);
    }
    if (prefs.GetInt("first_open_logged", 0) == 1) return finish(false);
    if (device_id.empty() || device_id.find("0000") != std::string::npos) {
        platform::Log::Error("illegal adid :" + device_id);
        return finish(false);
    }
    FirstOpenInputs in{config.app_id, device_id, DeviceModel(), OsVersion(), Country(ServiceContext::Host()),
                       config.app_version, RandomRd(), att};
    platform::PrefsStore* store = &prefs;
    HttpRequest::GetAsync(Url(config.first_open_host, in), config.timeout_ms,
                          [store, done = std::move(done)](HttpReply reply) {
                              bool ok = false;
                              if (reply.transport_ok) {
                                  platform::Log::Info("responeStr is :" + reply.body);
                                  const nlohmann::json doc = nlohmann::json::parse(reply.body, nullptr, false);
                                  ok = doc.is_object() && doc.contains("status") && doc["status"].is_number_integer() &&
                                       doc["status"].get<int>() == 0;
                              }
                              if (ok) store->SetInt("first_open_logged", 1);
                              platform::Log::Info(std::string("firstopen log result is:") + (ok ? "True" : "False"));
                              if (done) done(ok);
                          });
}

}  // namespace nightwall
