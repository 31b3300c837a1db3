/*
 * Builds a scene object from a built-in mesh, names it after that mesh and adds the filter and
 * renderer that show it.
 */
#include "engine/render/primitives.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace Engine {

SceneObject* Primitives::Create(PrimitiveType type) {
    std::shared_ptr<Mesh> mesh;
    switch (type) {
        case PrimitiveType::Sphere:
            mesh = Mesh::Sphere();
            break;
        case PrimitiveType::Cube:
            mesh = Mesh::Cube();
            break;
        case PrimitiveType::Quad:
            mesh = Mesh::Quad();
            break;
    }
    // Mesh and material are new on each call, so changing them on one object leaves other
    // primitives alone.
    SceneObject* object = SceneObject::Create(mesh->Name());
    object->AddComponent<MeshFilter>()->mesh = mesh;
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Korvane/Lit")));
    return object;
}

}  // namespace Engine
