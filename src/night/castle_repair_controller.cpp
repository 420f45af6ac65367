// Hole counts per line; the hole sprites and the repair animation come with the night.
#include "night/castle_repair_controller.h"

#include <string>

#include "data/player_data.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {
constexpr int kMaxHolesPerLine = 6;
}

void CastleRepairController::Init(const std::vector<HoleData>* hole_lst) {
    holes_.clear();
    if (!hole_lst) return;
    for (const HoleData& h : *hole_lst) holes_[h.x] = h.count;
}

void CastleRepairController::AddHole(int line, platform::Vec2) {
    auto it = holes_.find(line);
    if (it == holes_.end()) {
        platform::Log::Error("add hole x " + std::to_string(line) + " is not in ground!!!");
        return;
    }
    if (it->second >= kMaxHolesPerLine) {
        platform::Log::Warning("this line " + std::to_string(line) + " has hole 10, can't add more!!!");
        return;
    }
    ++it->second;
}

void CastleRepairController::RepairHole(platform::Vec2) {
    int damaged = 0;
    for (const auto& [line, count] : holes_) damaged += count > 0 ? 1 : 0;
    if (damaged == 0) {
        platform::Log::Warning("try repair no hit hole, only add hp");
    } else {
        int pick = platform::GlobalRandom::Range(0, damaged);
        for (auto& [line, count] : holes_) {
            if (count <= 0) continue;
            if (pick-- == 0) {
                --count;
                break;
            }
        }
    }
    AudioPlayer::PlayRepair();
    AudioPlayer::PlayVibrate(0);
}

void CastleRepairController::Recycle() { holes_.clear(); }

}  // namespace nightwall
