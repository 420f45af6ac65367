// A UI rectangle in canvas units (the reference canvas is 1080 × 1920): anchors in the parent's
// rectangle, a pivot, a size and an anchored position, as the screens lay themselves out.
// Rule: the object's local position is the one truth of where the element stands (tweens and
// re-parenting move it); the anchored position is read from it and written into it, and an element
// whose rectangle changes re-places everything below it so their anchored positions hold.
//
//   size            = parent size × (anchor_max − anchor_min) + size_delta
//   anchor point    = parent rect min + parent size × lerp(anchor_min, anchor_max, pivot)
//   local position  = anchor point + anchored position        (the pivot, in the parent's space)
//
// An element without a RectTransform parent takes its parent as a point at the parent's origin.
#pragma once

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {

/// An axis-aligned rectangle in one element's local space.
struct UiRect {
    Vec2 min{};
    Vec2 max{};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct RectTransformConfig {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size_delta{100.0f, 100.0f};
    bool has_anchored_position = false;  // else the object's authored position stands
    Vec2 anchored_position{};
};

class RectTransform : public Component {
public:
    RectTransform() { MarkKind(ComponentKind::RectTransform); }
    Vec2 anchorMin() const { return config_.anchor_min; }
    Vec2 anchorMax() const { return config_.anchor_max; }
    Vec2 pivot() const { return config_.pivot; }
    Vec2 sizeDelta() const { return config_.size_delta; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);
    /// Sets the size the element shows, whatever its anchors span.
    void SetSize(Vec2 size);
    /// Anchors over the whole parent, no size delta, centred pivot, anchored at the anchor point.
    void StretchToParent();

    Vec2 size() const;
    /// The rectangle in the element's own local space (its pivot at the origin).
    UiRect rect() const;
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    /// Whether a point of the canvas tree's world space lies inside the rectangle, through every
    /// scale and rotation above the element.
    bool ContainsWorldPoint(Vec2 world) const;

    /// The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;

    void Configure(const RectTransformConfig& config);
    /// Registers the "RectTransform" template fields: anchor_min, anchor_max, pivot, size (the
    /// size delta), anchored_position (when absent the object's "position" is its local position).
    static void RegisterType();

private:
    Vec2 AnchorPoint() const;
    /// Applies `change` to this element's layout, keeping the anchored positions of this element
    /// and of every element below it.
    template <class Change>
    void Relayout(Change change);

    RectTransformConfig config_;
};

}  // namespace platform
