// The map skin's day, night and castle looks, and its authored fields.
#include "board/map_skin.h"

#include "board/object_path.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"

namespace nightwall {
namespace {
// Switches the scenery between its day, night, intact and ruined looks. Init sets a whole look at
// once at the start of a run, while PlayNight and PlayDay animate the change, and PlayBroken and
// PlayFresh swap the castle. The parts are resolved from their configured paths once and then
// shared as plain pointers, each of which may be null. Both day and night changes go through
// FadeDarkening, which ends in DarkeningFaded, where the one stored callback is run; a newer
// change replaces that callback.
void SetShown(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MapSkin::Awake() { Resolve(); }

// Parts are found by path once the tree exists. A part the template names but does not hold is
// reported once; the skin then simply goes without it.
void MapSkin::Resolve() {
    if (resolved_) return;
    // Set before the search, so missing parts are not looked for or reported again on every call;
    // Configure clears the flag when the paths change.
    resolved_ = true;
    platform::SceneObject& root = object();
    auto part = [&root](const std::string& path) {
        platform::SceneObject* found = FindObjectByPath(root, path);
        if (!found) platform::Log::Error("MapSkin " + root.name() + " has no part '" + path + "'");
        return found;
    };
    // T is deduced from the member passed as `out`, so the declared type of each pointer decides
    // which component is looked up. A missing object is logged by `part` and a missing component
    // here, so one path never gives both errors.
    auto component = [&part]<class T>(const std::string& path, T*& out) {
        platform::SceneObject* found = part(path);
        out = found ? found->GetComponent<T>() : nullptr;
        if (found && !out) platform::Log::Error("MapSkin part '" + path + "' lacks its component");
    };
    component(config_.night_eff, night_eff);
    component(config_.broken_eff, broken_eff);
    fresh_go = part(config_.fresh_go);
    bomb_go = part(config_.bomb_go);
    component(config_.door_animator, door_animator);
    component(config_.cloud_animator, cloud_animator);
    component(config_.castle_hit_anim, castle_hit_anim);
    component(config_.night_bg_sprite, night_bg_sprite);
    component(config_.castle_renderer, castle_renderer);
    // Emptied first because a resolve after Configure would otherwise append to the old anchors.
    // An anchor that is not found is still stored as null, which keeps index 1 the right tower
    // even when the left one is missing.
    castle_trans_lst.clear();
    for (const std::string& path : config_.castle_trans_lst) castle_trans_lst.push_back(part(path));
}

platform::SpriteRenderer* MapSkin::NightBgSprite() {
    Resolve();
    return night_bg_sprite;
}

void MapSkin::ShowEffect(platform::ParticleSystem* eff, bool show) {
    if (!eff) return;
    eff->object().SetActive(show);
    // An effect that is already playing is left to run on instead of being started again.
    if (show && !eff->isPlaying()) eff->Play();
}

void MapSkin::ShowCastle(int sprite_index) {
    // With two sprites, 0 and 1 pass and 2 is ignored. Only the upper bound is checked, so an
    // index must not be negative; the callers here pass 0 or 1.
    if (!castle_renderer || sprite_index >= static_cast<int>(config_.castle_sprites.size())) return;
    castle_renderer->SetSprite(config_.castle_sprites[static_cast<std::size_t>(sprite_index)]);
}

void MapSkin::PlayState(platform::Animator* animator, const char* state, float normalized_time) {
    if (animator) animator->Play(state, normalized_time);
}

// Init also cancels a fade left running by the last run (a run quit while day was breaking),
// which would otherwise hide or darken the board behind the new run's back.
void MapSkin::Init(bool has_hp_, bool is_day_) {
    Resolve();
    has_hp = has_hp_;
    is_day = is_day_;
    object().SetActive(true);
    SetShown(bomb_go, false);
    SetShown(fresh_go, false);
    ShowEffect(night_eff, !is_day);
    if (night_bg_sprite) {
        scene().tweens().KillTarget(&night_bg_sprite->object());
        // The callback of the cancelled fade is dropped without being run, so the previous run's
        // follow-up cannot fire during the new one.
        fade_callback_ = nullptr;
        platform::Color c = night_bg_color;
        if (is_day) c.a = 0.0f;  // the next night's fade starts from clear
        // Sets the final opacity outright, 0 by day or 0.35 by night, so Init has no fade to wait
        // for.
        night_bg_sprite->SetColor(c);
        night_bg_sprite->object().SetActive(!is_day);
    }
    ShowCastle(0);
    ShowEffect(broken_eff, !has_hp);
    // A day start jumps to the end of the clouds' appearing state, whereas a night start plays the
    // disappearing state from its beginning.
    if (is_day)
        PlayState(cloud_animator, day_show_anim_name, 1.0f);
    else
        PlayState(cloud_animator, night_show_anim_name, 0.0f);
    PlayState(door_animator, is_day ? day_door_anim_name : night_door_anim_name, 0.0f);
}

void MapSkin::PlayNight(std::function<void()> callback) {
    Resolve();
    is_day = false;
    ShowEffect(night_eff, true);
    PlayState(cloud_animator, night_show_anim_name, 0.0f);
    // Must be stored before FadeDarkening: with no darkening sprite that call finishes at once and
    // runs the callback before it returns, ahead of the gate's animation.
    fade_callback_ = std::move(callback);
    FadeDarkening(night_bg_color.a, false);
    PlayState(door_animator, night_door_anim_name, 0.0f);
}

void MapSkin::PlayDay(std::function<void()> callback) {
    Resolve();
    is_day = true;
    ShowEffect(night_eff, false);
    PlayState(cloud_animator, day_show_anim_name, 0.0f);
    // Overwrites the callback of a night fade still running, so a night cut short by day never
    // reports its darkening as complete.
    fade_callback_ = std::move(callback);
    FadeDarkening(0.0f, true);
    PlayState(door_animator, day_door_anim_name, 0.0f);
}

// The fade starts from the darkening's current opacity, so cancelling one half-way and starting
// the other turns back from where it stood.
void MapSkin::FadeDarkening(float alpha, bool hide_at_end) {
    if (!night_bg_sprite) {
        DarkeningFaded(hide_at_end);
        return;
    }
    platform::TweenManager& tweens = scene().tweens();
    // The old fade must go first: two fades would both drive the same opacity, and the older one's
    // completion would use up the callback stored for the new one.
    tweens.KillTarget(&night_bg_sprite->object());
    // A finished day fade leaves this object inactive, so it has to be switched on again before
    // night can be seen falling.
    night_bg_sprite->object().SetActive(true);
    // The duration does not shrink with the distance left: a night fade turned back at opacity 0.2
    // still gets the full second to reach 0.
    tweens.Fade(night_bg_sprite, alpha, kNightFadeSeconds).OnComplete([this, hide_at_end] {
        DarkeningFaded(hide_at_end);
    });
}

void MapSkin::DarkeningFaded(bool hide_at_end) {
    if (hide_at_end && night_bg_sprite) night_bg_sprite->object().SetActive(false);
    // Moved out and cleared before the call, so a callback that starts another fade can store its
    // own without having it wiped afterwards.
    std::function<void()> callback = std::move(fade_callback_);
    fade_callback_ = nullptr;
    if (callback) callback();
}

void MapSkin::PlayHit() {
    Resolve();
    if (castle_hit_anim && !config_.castle_hit_state.empty()) castle_hit_anim->Play(config_.castle_hit_state, 0.0f);
}

void MapSkin::PlayBroken() {
    Resolve();
    has_hp = false;
    SetShown(bomb_go, true);
    ShowCastle(1);
    ShowEffect(broken_eff, true);
}

void MapSkin::PlayFresh() {
    Resolve();
    has_hp = true;
    SetShown(fresh_go, true);
    ShowCastle(0);
    ShowEffect(broken_eff, false);
}

void MapSkin::Hide() { object().SetActive(false); }

platform::SceneObject* MapSkin::GetCastleTrans(int index) {
    Resolve();
    // Null can therefore mean either an index out of range or an anchor whose path was not found.
    if (index < 0 || index >= static_cast<int>(castle_trans_lst.size())) return nullptr;
    return castle_trans_lst[static_cast<std::size_t>(index)];
}

platform::Vec2 MapSkin::GetCastlePosition(int index) {
    platform::SceneObject* anchor = GetCastleTrans(index);
    if (!anchor) {
        platform::Log::Error("MapSkin has no castle anchor " + std::to_string(index));
        return {};
    }
    // Only positions are added: a skin at (1, 2) with an anchor at local (3, 0) gives (4, 2). Any
    // rotation or scale on the skin would not be reflected.
    return anchor->localPosition() + object().position();
}

namespace {
std::vector<std::string> ReadStrings(const platform::FieldReader& r, const std::string& key) { return r.Strings(key); }
}  // namespace

void MapSkin::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register("MapSkin", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
        MapSkinConfig c;
        c.night_eff = r.String("night_eff");
        c.broken_eff = r.String("broken_eff");
        c.fresh_go = r.String("fresh_go");
        c.bomb_go = r.String("bomb_go");
        c.door_animator = r.String("door_animator");
        c.cloud_animator = r.String("cloud_animator");
        c.castle_hit_anim = r.String("castle_hit_anim");
        c.castle_hit_state = r.String("castle_hit_state");
        c.night_bg_sprite = r.String("night_bg_sprite");
        c.castle_trans_lst = ReadStrings(r, "castle_trans_lst");
        if (c.castle_trans_lst.size() != 2) r.Fail("castle_trans_lst", "needs the left and the right castle anchor");
        c.castle_renderer = r.String("castle_renderer");
        c.castle_sprites = ReadStrings(r, "castle_sprites");
        // ShowCastle uses indexes 0 and 1; with a single sprite, the fall of the castle would
        // silently keep the intact picture.
        if (c.castle_sprites.size() != 2) r.Fail("castle_sprites", "needs the intact and the ruined castle");
        return std::make_unique<platform::ConfiguredSpec<MapSkin, MapSkinConfig>>(c);
    });
}

}  // namespace nightwall
