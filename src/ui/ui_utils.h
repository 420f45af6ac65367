// Reward icons that fly into a counter: copies of an icon burst out around the counter, turn and
// bob, then fly home one after another, each handing the counter its share as it lands.
// Rule: the shares add up exactly to the total (the last copy carries the remainder), and the
// completion runs once, after the last landing.
#pragma once

#include <functional>

namespace platform {
class RectTransform;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall::VESK {

class UIUtils {
public:
    /// `recipe` is the template of one flying copy (a UI element); `target` the counter's icon.
    /// `instanceCnt` copies carry `propertyAddCnt` in all.
    static void FlyDiamond(const platform::ObjectTemplate* recipe, platform::RectTransform* target, int instanceCnt,
                           int propertyAddCnt, std::function<void(int)> stepCallback,
                           std::function<void()> completeCallback);
};

}  // namespace nightwall::VESK
