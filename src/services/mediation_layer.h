// What the rewarded-video facade needs of an ad mediation layer: load a placement, say whether it
// is ready, show it, and raise ready, complete, skip, close and click. The game's layer is the
// local stand-in (LocalMediation); a vendor library would be another implementation.
// Rule: the layer raises its events through the main-thread dispatcher, never from inside a call.
#pragma once

#include <functional>
#include <string>

namespace nightwall {

struct MediationEvents {
    std::function<void(const std::string& placement)> ready, complete, skip, close, click;
};

class MediationLayer {
public:
    virtual ~MediationLayer() = default;
    virtual void SetEvents(MediationEvents events) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    /// Real (unpaused) seconds since the app started, once a frame.
    virtual void Update(double real_time) = 0;
    /// A short word for analytics: "loading", "ready", "showing", "none".
    virtual std::string AdState(const std::string& placement) const = 0;
};

}  // namespace nightwall
