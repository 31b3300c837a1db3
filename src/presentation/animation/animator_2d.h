#pragma once
/// Drives an eight-direction soldier of the world map: it turns the object's heading into one of
/// eight directions and plays the animator state "<name>_<direction number>", and holds the
/// animated child at the fixed viewing rotation of the isometric camera whatever the heading.
#include <string>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "presentation/animation/direction.h"

namespace Engine {
class Animator;
}

namespace Korvane {

class Animator2D : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> childsTran;
    Engine::Ref<Engine::Animator> _anim;
    Direction _curDirection = Direction::Invalid;
    std::string _curAnimation = "invalid";
    std::string _realCurAnimation;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void PlayAnimation(const std::string& animationName);
    void SetDirection(Direction dir, bool changeAnimation);
    /// Yaw 0 is Up, 90 Right, 180 Down, 270 Left; not a number is Invalid.
    static Direction GetDirectionByAngleY(float angleY);
    bool HasAnimation(const std::string& realAnimationName) const;
    const std::string& CurAnimation() const { return _curAnimation; }

private:
    Direction HeadingDirection() const;
    void PlayerAnimation(const std::string& animationName);
};

}  // namespace Korvane
