#pragma once
/// Marks an object that plays a skeletal (bone-driven 2D) animation. It holds nothing of its own:
/// the object's mesh renderer draws it, and host code finds such objects by this component.
#include "engine/scene/component.h"

namespace Engine {

class SkeletalAnimation : public Component {};

}  // namespace Engine
