#pragma once
/// A green reference grid for laying out the city in the editor: an 18 x 18 square from the
/// object's position towards +x and +z, with a line every 0.3 world units. It is drawn only in
/// the editor, while `Draw` is on.
#include "engine/scene/component.h"

namespace Korvane {

class DrawLine : public Engine::Component {
public:
    static constexpr int kLines = 60;        // lines along each axis
    static constexpr float kSpacing = 0.3f;  // world units between lines
    static constexpr float kSide = 18.0f;    // world units

    void Update() override;
    /// Draws the grid for one frame.
    void OnDrawGizmos() const;

    bool Draw = false;
};

}  // namespace Korvane
