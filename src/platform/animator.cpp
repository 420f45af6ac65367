// The animator: state entry, advancing time, writing the pose and firing crossed events.
#include "platform/animator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Plays controller states over time. Each Update makes sure there is a controller and a state,
// advances time_, writes the clip's pose at the new time and then fires the events between the old
// time and the new. For a looping clip time_ is not wrapped: the pose uses the wrapped value from
// ClipTime, while events and normalizedTime need the unwrapped one. Play and the default entry
// both go through Enter, which sets flags that the next Update consumes and raises serial_, so
// that event firing can notice a state change made by a handler.
constexpr long long kMaxLoopsPerUpdate = 100;

// "body/wing" below `root`; the root itself for an empty path.
SceneObject* Resolve(SceneObject& root, std::string_view path) {
    SceneObject* o = &root;
    // For "body/wing" the first pass finds "body" and leaves "wing"; the second finds "wing" and
    // leaves an empty path, which ends the loop. A missing child makes o null and ends it too.
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return o;
}

// Bit for bit, so a resting track also puts back a -0 for a 0 (or the reverse) as a write would.
bool SameBits(float a, float b) {
    // memcpy, not std::bit_cast: the browser build's C++ library has no bit_cast yet.
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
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
    WakeFromRest();
    controller_ = controller;
    looked_up_ = true;
    state_ = nullptr;
    bound_clip_ = nullptr;
    ReserveBindings();
}

void Animator::Configure(const AnimatorConfig& config) {
    WakeFromRest();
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
    // The state is looked up before anything changes, so an unknown name leaves the current state
    // playing.
    const AnimatorState* s = controller_->FindState(state);
    if (!s) {
        Log::Warning(object().name() + ": controller \"" + controller_->name + "\" has no state \"" +
                     std::string(state) + "\"");
        return;
    }
    Enter(*s, normalized_time);
}

void Animator::Enter(const AnimatorState& state, float normalized_time) {
    WakeFromRest();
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
    if (clip->events.empty()) include_start_ = false;
    else FireEvents(from, time_);
    // An event may have played another state or switched the animator off.
    if (!fresh_ && state_->clip == clip && StandsStill() && isActiveAndEnabled()) Rest();
}

// Time cannot move: held at the end of a clip that does not loop, or no speed.
bool Animator::StandsStill() const {
    const AnimationClip* clip = state_->clip;
    return (!clip->loop && time_ >= clip->length) || config_.speed <= 0.0f || state_->speed <= 0.0f;
}

// Every track holds its sample for the clip time, which cannot move: nothing will change until
// something it watches does. Stays awake where another animator already watches the same thing.
void Animator::Rest() {
    bool watched = object().poseWatch().Watch(this);
    for (std::size_t i = 0; watched && i < bindings_.size(); ++i) {
        const TrackBinding& b = bindings_[i];
        switch (b.drives) {
            case Drives::Nothing: break;
            case Drives::RendererSprite:
            case Drives::RendererAlpha: watched = b.renderer->poseWatch().Watch(this); break;
            case Drives::ImageSprite:
            case Drives::GraphicAlpha: watched = b.graphic->poseWatch().Watch(this); break;
            case Drives::Scale:
            case Drives::Position:
            case Drives::Rotation: watched = b.target->poseWatch().Watch(this); break;
        }
    }
    if (!watched) return Unwatch();
    resting_ = true;
    SetUpdating(false);
}

void Animator::Unwatch() {
    object().poseWatch().Unwatch(this);
    for (const TrackBinding& b : bindings_) {
        if (b.renderer) b.renderer->poseWatch().Unwatch(this);
        if (b.graphic) b.graphic->poseWatch().Unwatch(this);
        if (b.target) b.target->poseWatch().Unwatch(this);
    }
}

void Animator::WakeFromRest() {
    if (!resting_) return;
    resting_ = false;
    Unwatch();
    SetUpdating(true);
}

void Animator::OnDestroy() {
    if (resting_) Unwatch();
    resting_ = false;
}

void Animator::ApplyPose() {
    const AnimationClip& clip = *state_->clip;
    if (&clip != bound_clip_ || object().hierarchyVersion() != bound_version_) Bind(clip);
    const float clip_time = static_cast<float>(ClipTime());
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        TrackBinding& b = bindings_[i];
        if (!b.span.Holds(clip_time)) Resample(clip.tracks[i], b, clip_time);
        Hold(b);
    }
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
        if (!b.target) continue;
        switch (track.property) {
            case ClipProperty::Scale: b.drives = Drives::Scale; continue;
            case ClipProperty::Position: b.drives = Drives::Position; continue;
            case ClipProperty::Rotation: b.drives = Drives::Rotation; continue;
            case ClipProperty::Sprite:
            case ClipProperty::Alpha: break;
        }
        // A world sprite, or on the canvas a UI image (sprite and opacity) or any UI graphic (opacity).
        const bool sprite = track.property == ClipProperty::Sprite;
        if ((b.renderer = b.target->GetComponent<SpriteRenderer>())) {
            b.drives = sprite ? Drives::RendererSprite : Drives::RendererAlpha;
        } else if ((b.image = b.target->GetComponent<UiImage>())) {
            b.graphic = b.image;
            b.drives = sprite ? Drives::ImageSprite : Drives::GraphicAlpha;
        } else if (!sprite && (b.graphic = b.target->GetComponent<UiGraphic>())) {
            b.drives = Drives::GraphicAlpha;
        }
    }
}

// Samples the track at a time its last sample does not hold for (and warns, once per state, of
// a track that drives nothing).
void Animator::Resample(const ClipTrack& track, TrackBinding& binding, float clip_time) {
    if (binding.drives == Drives::Nothing) {
        if (!warned_)
            Log::Warning(object().name() + ": clip \"" + state_->clip->name + "\" animates \"" + track.path +
                         "\", which is missing or has no sprite renderer");
        warned_ = true;
    } else if (track.property == ClipProperty::Sprite) {
        binding.sprite = track.SampleSpriteId(clip_time, binding.span);
    } else {
        binding.value = track.Sample(clip_time, binding.span);
    }
}

// Writes the track's last sample where the target does not hold it already.
void Animator::Hold(const TrackBinding& b) {
    const Vec2 v = b.value;
    switch (b.drives) {
        case Drives::Nothing: break;
        case Drives::RendererSprite:
            if (b.renderer->spriteId() != b.sprite) b.renderer->AssignSprite(b.sprite);
            break;
        case Drives::ImageSprite:
            if (!b.image->ShowsSprite(b.sprite)) b.image->AssignSprite(b.sprite);
            break;
        case Drives::RendererAlpha:
            if (!SameBits(b.renderer->alpha(), v.x)) b.renderer->SetAlpha(v.x);
            break;
        case Drives::GraphicAlpha:
            if (!SameBits(b.graphic->alpha(), math::Clamp01(v.x))) b.graphic->SetAlpha(v.x);
            break;
        case Drives::Scale:
            if (!SameBits(b.target->localScale(), {v.x, v.x})) b.target->SetLocalScale({v.x, v.x});
            break;
        case Drives::Position:
            if (!SameBits(b.target->localPosition(), v)) b.target->SetLocalPosition(v);
            break;
        case Drives::Rotation:
            if (!SameBits(b.target->localRotation(), v.x)) b.target->SetLocalRotation(v.x);
            break;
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
