// The animator: state entry, advancing time, writing the pose and firing crossed events.
#include "platform/animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/animation_clip.h"
#include "platform/animation_library.h"
#include "platform/animator_controller.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/ui_graphic.h"
#include "platform/ui_image.h"

namespace platform {
namespace {

constexpr long long kMaxLoopsPerUpdate = 100;

// "body/wing" below `root`; the root itself for an empty path.
SceneObject* Resolve(SceneObject& root, std::string_view path) {
    SceneObject* o = &root;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return o;
}

// Bit for bit, so a resting track also puts back a -0 for a 0 (or the reverse) as a write would.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

}  // namespace

const AnimatorController* Animator::controller() {
    if (controller_ || looked_up_) return controller_;
    looked_up_ = true;
    if (config_.controller.empty()) return nullptr;
    const AnimationLibrary* library = scene().animations();
    if (!library) {
        Log::Error(object().name() + ": the scene has no animation library to find controller \"" +
                   config_.controller + "\"");
        return nullptr;
    }
    controller_ = library->FindController(config_.controller);
    if (!controller_) Log::Error(object().name() + ": no animator controller named \"" + config_.controller + "\"");
    ReserveBindings();
    return controller_;
}

void Animator::Awake() {
    if (!config_.controller.empty() && scene().animations()) controller();
}

// Room for the bindings of the controller's largest clip, so entering a state never grows them.
void Animator::ReserveBindings() {
    if (!controller_) return;
    std::size_t most = 0;
    for (const AnimatorState& state : controller_->states)
        if (state.clip) most = std::max(most, state.clip->tracks.size());
    bindings_.reserve(most);
}

void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    looked_up_ = true;
    state_ = nullptr;
    bound_clip_ = nullptr;
    ReserveBindings();
}

void Animator::Configure(const AnimatorConfig& config) {
    config_ = config;
    controller_ = nullptr;
    looked_up_ = false;
    state_ = nullptr;
    bound_clip_ = nullptr;
}

void Animator::Play(std::string_view state, float normalized_time) {
    if (!controller()) {
        Log::Warning(object().name() + ": animator without a controller cannot play \"" + std::string(state) + "\"");
        return;
    }
    const AnimatorState* s = controller_->FindState(state);
    if (!s) {
        Log::Warning(object().name() + ": controller \"" + controller_->name + "\" has no state \"" +
                     std::string(state) + "\"");
        return;
    }
    Enter(*s, normalized_time);
}

void Animator::Enter(const AnimatorState& state, float normalized_time) {
    state_ = &state;
    ++serial_;
    fresh_ = true;
    warned_ = false;
    const AnimationClip* clip = state.clip;
    float nt = std::max(0.0f, normalized_time);
    if (clip && !clip->loop) nt = std::min(nt, 1.0f);
    time_ = clip ? static_cast<double>(nt) * clip->length : 0.0;
    include_start_ = time_ == 0.0;
}

std::string_view Animator::currentStateName() const { return state_ ? std::string_view(state_->name) : std::string_view{}; }

bool Animator::IsInState(std::string_view state) const { return state_ && state_->name == state; }

const AnimationClip* Animator::currentClip() const { return state_ ? state_->clip : nullptr; }

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip) return 0.0f;
    const double t = clip->loop ? time_ : std::min<double>(time_, clip->length);
    return static_cast<float>(t / clip->length);
}

// Within the first loop (most updates of most clips) no division is needed.
double Animator::ClipTime() const {
    const AnimationClip* clip = state_->clip;
    const double length = clip->length;
    if (time_ < length) return time_;
    return clip->loop ? std::fmod(time_, length) : length;
}

void Animator::Update() {
    if (!controller_ && !controller()) return;
    if (!state_) {
        const AnimatorState* entry = controller_->DefaultState();
        if (!entry) return;
        Enter(*entry, 0.0f);
    }
    const AnimationClip* clip = state_->clip;
    if (!clip) return;
    const double from = time_;
    if (fresh_) {
        fresh_ = false;
    } else {
        const float dt = config_.unscaled ? time().unscaledDeltaTime() : time().deltaTime();
        time_ += static_cast<double>(dt) * std::max(0.0f, config_.speed) * state_->speed;
        if (!clip->loop) time_ = std::min<double>(time_, clip->length);
    }
    ApplyPose();
    FireEvents(from, time_);
}

void Animator::ApplyPose() {
    const AnimationClip& clip = *state_->clip;
    if (&clip != bound_clip_ || object().hierarchyVersion() != bound_version_) Bind(clip);
    const float clip_time = static_cast<float>(ClipTime());
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) ApplyTrack(clip.tracks[i], bindings_[i], clip_time);
}

// Finds every track's target once; a destroyed or renamed child changes the hierarchy version.
void Animator::Bind(const AnimationClip& clip) {
    bound_clip_ = &clip;
    bound_version_ = object().hierarchyVersion();
    bindings_.resize(clip.tracks.size());
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        TrackBinding& b = bindings_[i];
        b = TrackBinding{};
        b.target = Resolve(object(), track.path);
        const bool needs_renderer = track.property == ClipProperty::Sprite || track.property == ClipProperty::Alpha;
        if (!b.target || !needs_renderer) {
            b.ok = b.target != nullptr;
            continue;
        }
        // A world sprite, or on the canvas a UI image (sprite and opacity) or any UI graphic (opacity).
        b.renderer = b.target->GetComponent<SpriteRenderer>();
        if (!b.renderer) b.image = b.target->GetComponent<UiImage>();
        if (!b.renderer && !b.image && track.property == ClipProperty::Alpha) b.graphic = b.target->GetComponent<UiGraphic>();
        b.ok = b.renderer || b.image || b.graphic;
    }
}

void Animator::WarnUnbound(const ClipTrack& track) {
    if (!warned_)
        Log::Warning(object().name() + ": clip \"" + state_->clip->name + "\" animates \"" + track.path +
                     "\", which is missing or has no sprite renderer");
    warned_ = true;
}

void Animator::ApplyTrack(const ClipTrack& track, TrackBinding& binding, float clip_time) {
    if (!binding.ok) return WarnUnbound(track);
    const bool resting = binding.span.Holds(clip_time);
    if (track.property == ClipProperty::Sprite) {
        if (!resting) binding.sprite = track.SampleSpriteId(clip_time, binding.span);
        if (binding.renderer) {
            if (binding.renderer->spriteId() != binding.sprite) binding.renderer->AssignSprite(binding.sprite);
        } else if (binding.image && !binding.image->ShowsSprite(binding.sprite)) {
            binding.image->AssignSprite(binding.sprite);
        }
        return;
    }
    if (!resting) binding.value = track.Sample(clip_time, binding.span);
    SceneObject* target = binding.target;
    const Vec2 v = binding.value;
    switch (track.property) {
        case ClipProperty::Alpha:
            if (binding.renderer) {
                if (!SameBits(binding.renderer->alpha(), v.x)) binding.renderer->SetAlpha(v.x);
            } else {
                UiGraphic* graphic = binding.image ? binding.image : binding.graphic;
                if (!SameBits(graphic->alpha(), math::Clamp01(v.x))) graphic->SetAlpha(v.x);
            }
            break;
        case ClipProperty::Scale:
            if (!SameBits(target->localScale(), {v.x, v.x})) target->SetLocalScale({v.x, v.x});
            break;
        case ClipProperty::Position:
            if (!SameBits(target->localPosition(), v)) target->SetLocalPosition(v);
            break;
        case ClipProperty::Rotation:
            if (!SameBits(target->localRotation(), v.x)) target->SetLocalRotation(v.x);
            break;
        case ClipProperty::Sprite: break;
    }
}

// Fires the events in (from, to] of the state's unwrapped time ([from, to] right after entry at 0).
void Animator::FireEvents(double from, double to) {
    const bool include_from = include_start_;
    include_start_ = false;
    const AnimationClip* clip = state_->clip;
    // A clip held at its end or a paused state crosses nothing.
    if (clip->events.empty() || to < from || (to == from && !include_from)) return;
    const std::uint32_t serial = serial_;
    auto crossed = [&](double t) { return (t > from || (include_from && t == from)) && t <= to; };
    if (!clip->loop) {
        for (const ClipEvent& e : clip->events)
            if (crossed(e.time) && !SendEvent(e.function, serial)) return;
        return;
    }
    const double length = clip->length;
    const long long last = static_cast<long long>(std::floor(to / length));
    const long long first = std::max(static_cast<long long>(std::floor(from / length)), last - kMaxLoopsPerUpdate);
    for (long long loop = first; loop <= last; ++loop) {
        const double base = static_cast<double>(loop) * length;
        for (const ClipEvent& e : clip->events)
            if (crossed(base + e.time) && !SendEvent(e.function, serial)) return;
    }
}

// False when the handler changed the state or switched the animator off: the rest is dropped.
bool Animator::SendEvent(const std::string& function, std::uint32_t serial) {
    object().SendMessage(function);
    return serial_ == serial && isActiveAndEnabled();
}

void Animator::RegisterType() {
    ComponentRegistry::Register("Animator", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        AnimatorConfig c;
        c.controller = r.String("controller");
        if (c.controller.empty()) r.Fail("controller", "must name an animator controller");
        c.speed = r.Float("speed", 1.0f);
        c.unscaled = r.Bool("unscaled", false);
        return std::make_unique<ConfiguredSpec<Animator, AnimatorConfig>>(c);
    });
}

}  // namespace platform
