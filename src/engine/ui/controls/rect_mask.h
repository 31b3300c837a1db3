#pragma once
/// Cuts what the controls under its object draw, and where they take rays, to its rectangle
/// (its bounding box on screen when turned). A scroll view's viewport carries one.
#include "engine/scene/component.h"

namespace Engine::UI::Controls {

class RectMask2D : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Engine::UI::Controls
