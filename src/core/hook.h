// An interface that a lower folder declares and a higher folder implements, with the one live
// implementation plugged in: this is how the board reaches the run driver and the tutorial, and
// the night its driver, without including anything above them.
// Rule: the lower folder only asks Get() and copes with null (no run, no tutorial); the
// implementation plugs itself in while it lives and unplugs itself when it goes, so the pointer
// never outlives it.
#pragma once

namespace nightwall {

template <class I>
class Hook {
public:
    /// The plugged-in implementation, or null.
    static I* Get() { return plugged_; }

protected:
    Hook() = default;
    ~Hook() = default;

    static void Plug(I* implementation) { plugged_ = implementation; }
    /// Unplugs `implementation` only if it is the one plugged in.
    static void Unplug(const I* implementation) {
        if (plugged_ == implementation) plugged_ = nullptr;
    }

private:
    static inline I* plugged_ = nullptr;
};

}  // namespace nightwall
