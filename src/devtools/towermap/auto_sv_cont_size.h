#pragma once
/// Keeps a scroll view's content sized to the tree it holds: each frame the content rectangle
/// takes the size of the boxes of every rectangle under `root`, plus a margin, and `root` moves
/// so that the tree's centre sits at `node`.
#include <optional>

#include "core/handle.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine::UI::Controls {
class RectTransform;
}

namespace TowerMapEditor {

class AutoSVContSize : public Engine::Component {
public:
    void Update() override;

    /// The rectangle that holds the tree.
    Engine::Ref<Engine::UI::Controls::RectTransform> root;
    /// The point the tree's centre is kept at.
    Engine::Ref<Engine::UI::Controls::RectTransform> node;
    /// x and y: canvas pixels added to the content's width and height.
    Engine::Vector3 extSize;

    void UpdateUIPos();
    /// The world box spanning every rectangle under `root`, hidden ones included and `root` itself
    /// left out; none when there is none.
    std::optional<Engine::Rect> GetAABBBounds() const;
    static Engine::Rect GetRectTransAABBBounds(const Engine::UI::Controls::RectTransform& rect);
};

}  // namespace TowerMapEditor
