#pragma once
/// Transform and object operations for scripts, which pass plain numbers (x, y, z) instead of
/// vectors and get three numbers back. Most take an object or its transform alike. Angles are
/// Euler degrees in the engine's convention (about z, then x, then y), read back in [0, 360).
///
/// Nothing is checked beyond what the operation needs: a missing object, transform or camera
/// raises Engine::NullValueError before anything changes. Main thread only.
#include <memory>
#include <string>

#include "core/math/quaternion.h"
#include "core/math/vector.h"

namespace Engine {
class SceneObject;
class Sprite;
class Transform;
}  // namespace Engine

namespace Korvane {

class ObjectUtil {
public:
    ObjectUtil() = delete;

    static void SetActive(Engine::SceneObject* obj, bool isActice);
    /// Whether the object and every parent are active.
    static bool GetObjectActive(Engine::SceneObject* obj);
    static Engine::Transform* GetTransform(Engine::SceneObject* obj);
    static void Destroy(Engine::SceneObject* obj);
    /// A new instance of `prefab` under `parent`, with the template's local placement.
    static Engine::SceneObject* AttachChild(Engine::SceneObject* parent, Engine::SceneObject* prefab);
    /// Keeps the world placement; a missing or destroyed parent means the top level.
    static void SetParent(Engine::SceneObject* obj, Engine::SceneObject* parent);
    static void SetParent(Engine::Transform* obj, Engine::Transform* parent);
    /// The parent's object; a top-level one raises.
    static Engine::SceneObject* GetParent(Engine::Transform* trans);
    /// The object at `path` below `obj`: the exact chain of children first, then, with `fuzzy`,
    /// each part searched at any depth (warning with the full path), else each a direct child.
    /// Not found warns and gives none. `needWarning` changes nothing.
    static Engine::SceneObject* GetChild(Engine::SceneObject* obj, const std::string& path, bool fuzzy = true,
                                         bool needWarning = true);
    /// A direct child of that name first, else the first found in each child's subtree in order.
    static Engine::Transform* FindTransformInChild(Engine::Transform* root, const std::string& name);

    static void SetPosition(Engine::Transform* trans, float x, float y, float z);
    static void SetPosition(Engine::SceneObject* obj, float x, float y, float z);
    static Engine::Vector3 GetPosition(Engine::Transform* trans);
    static void SetLocalPosition(Engine::Transform* trans, float x, float y, float z);
    static void SetLocalPosition(Engine::SceneObject* obj, float x, float y, float z);
    static Engine::Vector3 GetLocalPosition(Engine::Transform* trans);
    /// One step toward the point, at most speed × the last frame's seconds, without passing it;
    /// true once there.
    static bool MoveToWorldPos(Engine::SceneObject* obj, float speed, float x, float y, float z);
    static void LogPos(Engine::SceneObject* obj);
    static Engine::Vector3 InverseTransformPointXYZ(Engine::Transform* trans, const Engine::Vector3& pos);
    static Engine::Vector3 InverseTransformDirectionXYZ(Engine::Transform* trans, const Engine::Vector3& pos);

    static void SetRotation(Engine::Transform* trans, float x, float y, float z);
    static Engine::Vector3 GetRotation(Engine::Transform* trans);
    static void SetLocalRotation(Engine::Transform* trans, float x, float y, float z);
    static Engine::Vector3 GetLocalRotation(Engine::Transform* trans);
    static Engine::Quaternion GetQuaternion(Engine::Transform* trans);
    static Engine::Vector3 Rotate(const Engine::Vector3& vec, const Engine::Quaternion& quaternion);
    /// Forward axis toward the target's position, world up as up.
    static void LookAt(Engine::Transform* trans, Engine::Transform* target);
    static void LookAtPos(Engine::Transform* trans, const Engine::Vector3& worldPosition,
                          const Engine::Vector3& worldUp);
    /// x, y and z of the rotation that looks along `forward` (not Euler angles; w is left out).
    static Engine::Vector3 LookRotationXYZ(const Engine::Vector3& forward, const Engine::Vector3& upwards);

    static void SetLocalScale(Engine::Transform* trans, float x, float y, float z);
    static Engine::Vector3 GetLocalScale(Engine::Transform* trans);

    static Engine::Transform* GetCameraTran();
    /// Logs the main camera, then moves it.
    static void SetCameraPos(float x, float y, float z);
    /// One smoothing step of the main camera toward (x, its height, z): a fifth of a second's pull.
    static void LerpCameraPos(float x, float z);
    /// Logs the sprite and the renderer, then puts the sprite on the object's sprite renderer.
    static void SetTexture(Engine::SceneObject* obj, const std::shared_ptr<Engine::Sprite>& sp);

    /// The last target of LerpCameraPos.
    static Engine::Vector3 vec3;
};

}  // namespace Korvane
