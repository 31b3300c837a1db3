#pragma once
/// Ready-made objects: a unit cube or a sphere of radius 0.5 with a mesh filter and a renderer
/// whose material is the engine's lit shader.
#include "core/enum.h"

namespace Engine {

class SceneObject;

KORVANE_ENUM(PrimitiveType, int32_t, Sphere = 0, Cube = 3, Quad = 5);

class Primitives {
public:
    static SceneObject* Create(PrimitiveType type);
};

}  // namespace Engine
