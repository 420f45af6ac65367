// The scenery around the board: the castle (intact or ruined, with its hit animation and the two
// tower anchors), the gate, the clouds, the night ambience and the darkening that falls over the
// board at night. One instance is made from the map data's skin template and reused by every run.
// Rule: a new day or night change cancels the darkening's running fade and starts from where it
// stands, so a quick night-then-day never leaves the board dark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class Animator;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace nightwall {

struct MapSkinConfig {
    // Paths of the skin's parts below its object.
    std::string night_eff;
    std::string broken_eff;
    std::string fresh_go;
    std::string bomb_go;
    std::string door_animator;
    std::string cloud_animator;
    std::string castle_hit_anim;
    std::string castle_hit_state;
    std::string night_bg_sprite;
    std::vector<std::string> castle_trans_lst;  // [0] left castle tower, [1] right
    std::string castle_renderer;
    std::vector<std::string> castle_sprites;  // [0] intact, [1] ruined
};

class MapSkin : public platform::Component {
public:
    static constexpr const char* day_door_anim_name = "Openfence";
    static constexpr const char* night_door_anim_name = "Closefence";
    static constexpr const char* day_show_anim_name = "cloud_day_appear";
    static constexpr const char* night_show_anim_name = "cloud_day_disappear";
    /// The darkening's colour at night.
    static constexpr platform::Color night_bg_color{0.0f, 0.0f, 0.0f, 0.35f};
    /// Seconds the darkening takes to fall or lift.
    static constexpr float kNightFadeSeconds = 1.0f;

    /// At run start: the skin shown, in the day or night look, the castle intact or ruined.
    void Init(bool has_hp, bool is_day);
    /// Night falls; `callback` runs once the darkening is complete.
    void PlayNight(std::function<void()> callback);
    /// Day breaks; `callback` (when given) runs once the darkening has lifted.
    void PlayDay(std::function<void()> callback);
    void PlayHit();
    /// The castle falls: ruined sprite, explosion and ruin effect.
    void PlayBroken();
    /// The castle restored (for authored events).
    void PlayFresh();
    void Hide();

    /// The castle tower anchor: 0 left, 1 right; null for any other index.
    platform::SceneObject* GetCastleTrans(int index);
    /// The anchor's local position plus the skin's own position (the anchors are the skin's
    /// children); the origin, after an error, for an index without an anchor.
    platform::Vec2 GetCastlePosition(int index);

    bool HasHp() const { return has_hp; }
    bool IsDay() const { return is_day; }
    platform::SpriteRenderer* NightBgSprite();

    void Configure(const MapSkinConfig& config) {
        config_ = config;
        resolved_ = false;
    }
    /// Registers the "MapSkin" template fields (each a path below the skin, castle_trans_lst an
    /// array of paths, castle_sprites an array of sprite names, castle_hit_state a state name).
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Resolve();
    void ShowEffect(platform::ParticleSystem* eff, bool show);
    void ShowCastle(int sprite_index);
    void PlayState(platform::Animator* animator, const char* state, float normalized_time);
    void FadeDarkening(float alpha, bool hide_at_end);
    void DarkeningFaded(bool hide_at_end);

    MapSkinConfig config_;
    bool resolved_ = false;
    platform::ParticleSystem* night_eff = nullptr;
    platform::ParticleSystem* broken_eff = nullptr;
    platform::SceneObject* fresh_go = nullptr;
    platform::SceneObject* bomb_go = nullptr;
    platform::Animator* door_animator = nullptr;
    platform::Animator* cloud_animator = nullptr;
    platform::Animator* castle_hit_anim = nullptr;
    platform::SpriteRenderer* night_bg_sprite = nullptr;
    std::vector<platform::SceneObject*> castle_trans_lst;
    platform::SpriteRenderer* castle_renderer = nullptr;
    bool has_hp = true;
    bool is_day = true;
    std::function<void()> fade_callback_;  // the callback of the running darkening fade
};

}  // namespace nightwall
