// Popup bookkeeping until the popup framework lands.
#include "ui/popup_manager.h"

#include <algorithm>

#include "platform/log.h"

namespace nightwall {
namespace {
std::vector<PopupManager::Shown> g_showing;
}

void PopupManager::ShowPop(const std::string& name, ParameterDictionary parameters) {
    platform::Log::Info("show popup " + name);
    ClosePop(name);
    g_showing.push_back({name, std::move(parameters)});
}

void PopupManager::ClosePop(const std::string& name) {
    g_showing.erase(std::remove_if(g_showing.begin(), g_showing.end(), [&](const Shown& s) { return s.name == name; }),
                    g_showing.end());
}

const std::vector<PopupManager::Shown>& PopupManager::Showing() { return g_showing; }

const PopupManager::Shown* PopupManager::Find(const std::string& name) {
    for (const auto& s : g_showing)
        if (s.name == name) return &s;
    return nullptr;
}

void PopupManager::Reset() { g_showing.clear(); }

}  // namespace nightwall
