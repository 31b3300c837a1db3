#include "framework/object_util.h"

#include <algorithm>

#include "core/text.h"
#include "engine/assets/object_template.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

Vector3 ObjectUtil::vec3;

namespace {

template <class T>
T& Need(T* value, const char* what) {
    if (!value || !value->IsAlive()) throw Engine::NullValueError(std::string(what) + " is none or destroyed.");
    return *value;
}

Transform& TransformOf(SceneObject* obj) { return *Need(obj, "The object").GetTransform(); }

Transform& MainCamera() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) throw Engine::NullValueError("There is no main camera.");
    return *camera->GetTransform();
}

}  // namespace

void ObjectUtil::SetActive(SceneObject* obj, bool isActice) { Need(obj, "The object").SetActive(isActice); }
bool ObjectUtil::GetObjectActive(SceneObject* obj) { return Need(obj, "The object").ActiveInHierarchy(); }
Transform* ObjectUtil::GetTransform(SceneObject* obj) { return &TransformOf(obj); }
void ObjectUtil::Destroy(SceneObject* obj) { Engine::Destroy(&Need(obj, "The object")); }

SceneObject* ObjectUtil::AttachChild(SceneObject* parent, SceneObject* prefab) {
    Transform& under = TransformOf(parent);
    Transform& original = TransformOf(prefab);
    SceneObject* made = Engine::Instantiate(prefab, &under);
    Transform* placed = made->GetTransform();
    placed->SetLocalPosition(original.LocalPosition());
    placed->SetLocalRotation(original.LocalRotation());
    placed->SetLocalScale(original.LocalScale());
    return made;
}

void ObjectUtil::SetParent(SceneObject* obj, SceneObject* parent) {
    TransformOf(obj).SetParent(parent && parent->IsAlive() ? parent->GetTransform() : nullptr, true);
}

void ObjectUtil::SetParent(Transform* obj, Transform* parent) {
    Need(obj, "The transform").SetParent(parent && parent->IsAlive() ? parent : nullptr, true);
}

SceneObject* ObjectUtil::GetParent(Transform* trans) {
    Transform* parent = Need(trans, "The transform").Parent();
    if (!parent) throw Engine::NullValueError(trans->GetSceneObject()->Name() + " has no parent.");
    return parent->GetSceneObject();
}

Transform* ObjectUtil::FindTransformInChild(Transform* root, const std::string& name) {
    const auto& children = Need(root, "The root").Children();
    for (Transform* child : children) {
        if (child->GetSceneObject()->Name() == name) return child;
    }
    for (Transform* child : children) {
        if (Transform* found = FindTransformInChild(child, name)) return found;
    }
    return nullptr;
}

SceneObject* ObjectUtil::GetChild(SceneObject* obj, const std::string& path, bool fuzzy, bool /*needWarning*/) {
    if (path.empty()) return obj;
    Transform& root = TransformOf(obj);
    if (Transform* exact = root.Find(path)) return exact->GetSceneObject();
    Transform* at = &root;
    for (const std::string& part : Engine::Text::Split(path, '/')) {
        Transform* next = nullptr;
        if (fuzzy) {
            next = FindTransformInChild(at, part);
        } else {
            const auto& children = at->Children();
            const auto it = std::find_if(children.begin(), children.end(),
                                         [&](Transform* c) { return c->GetSceneObject()->Name() == part; });
            next = it == children.end() ? nullptr : *it;
        }
        at = next;
        if (!at) break;
    }
    const std::string& rootName = root.GetSceneObject()->Name();
    if (!at) {
        Engine::Debug::LogWarning("FindChildByPath " + rootName + " Error path -> " + path + "\n");
        return nullptr;
    }
    std::string fullPath;
    for (Transform* t = at; t && t != &root; t = t->Parent())
        fullPath = fullPath.empty() ? t->GetSceneObject()->Name() : t->GetSceneObject()->Name() + "/" + fullPath;
    Engine::Debug::LogWarning("Please Use FullPath to GetChildByPath: root = " + rootName + ", path = " + path +
                              ", fullPath = " + fullPath);
    return at->GetSceneObject();
}

void ObjectUtil::SetPosition(Transform* trans, float x, float y, float z) {
    Need(trans, "The transform").SetPosition(Vector3(x, y, z));
}
void ObjectUtil::SetPosition(SceneObject* obj, float x, float y, float z) { SetPosition(&TransformOf(obj), x, y, z); }
Vector3 ObjectUtil::GetPosition(Transform* trans) { return Need(trans, "The transform").Position(); }
void ObjectUtil::SetLocalPosition(Transform* trans, float x, float y, float z) {
    Need(trans, "The transform").SetLocalPosition(Vector3(x, y, z));
}
void ObjectUtil::SetLocalPosition(SceneObject* obj, float x, float y, float z) {
    SetLocalPosition(&TransformOf(obj), x, y, z);
}
Vector3 ObjectUtil::GetLocalPosition(Transform* trans) { return Need(trans, "The transform").LocalPosition(); }

bool ObjectUtil::MoveToWorldPos(SceneObject* obj, float speed, float x, float y, float z) {
    Transform& t = TransformOf(obj);
    const Vector3 target(x, y, z);
    const Vector3 next = Vector3::MoveTowards(t.Position(), target, speed * Engine::Time::deltaTime());
    t.SetPosition(next);
    return next == target;
}

void ObjectUtil::LogPos(SceneObject* obj) { Engine::Debug::Log(TransformOf(obj).Position().ToString()); }

Vector3 ObjectUtil::InverseTransformPointXYZ(Transform* trans, const Vector3& pos) {
    return Need(trans, "The transform").InverseTransformPoint(pos);
}
Vector3 ObjectUtil::InverseTransformDirectionXYZ(Transform* trans, const Vector3& pos) {
    return Need(trans, "The transform").InverseTransformDirection(pos);
}

void ObjectUtil::SetRotation(Transform* trans, float x, float y, float z) {
    Need(trans, "The transform").SetEulerAngles(Vector3(x, y, z));
}
Vector3 ObjectUtil::GetRotation(Transform* trans) { return Need(trans, "The transform").EulerAngles(); }
void ObjectUtil::SetLocalRotation(Transform* trans, float x, float y, float z) {
    Need(trans, "The transform").SetLocalEulerAngles(Vector3(x, y, z));
}
Vector3 ObjectUtil::GetLocalRotation(Transform* trans) { return Need(trans, "The transform").LocalEulerAngles(); }
Engine::Quaternion ObjectUtil::GetQuaternion(Transform* trans) { return Need(trans, "The transform").Rotation(); }
Vector3 ObjectUtil::Rotate(const Vector3& vec, const Engine::Quaternion& quaternion) { return quaternion * vec; }

void ObjectUtil::LookAt(Transform* trans, Transform* target) {
    Need(trans, "The transform").LookAt(Need(target, "The target").Position(), Vector3::up);
}
void ObjectUtil::LookAtPos(Transform* trans, const Vector3& worldPosition, const Vector3& worldUp) {
    Need(trans, "The transform").LookAt(worldPosition, worldUp);
}
Vector3 ObjectUtil::LookRotationXYZ(const Vector3& forward, const Vector3& upwards) {
    const Engine::Quaternion q = Engine::Quaternion::LookRotation(forward, upwards);
    return Vector3(q.x, q.y, q.z);
}

void ObjectUtil::SetLocalScale(Transform* trans, float x, float y, float z) {
    Need(trans, "The transform").SetLocalScale(Vector3(x, y, z));
}
Vector3 ObjectUtil::GetLocalScale(Transform* trans) { return Need(trans, "The transform").LocalScale(); }

Transform* ObjectUtil::GetCameraTran() { return &MainCamera(); }

void ObjectUtil::SetCameraPos(float x, float y, float z) {
    Transform& camera = MainCamera();
    Engine::Debug::Log(camera.GetSceneObject()->Name() + " (Engine.Camera)");
    camera.SetPosition(Vector3(x, y, z));
}

void ObjectUtil::LerpCameraPos(float x, float z) {
    Transform& camera = MainCamera();
    const Vector3 p = camera.Position();
    vec3 = Vector3(x, p.y, z);
    const float t = std::clamp(Engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    camera.SetPosition(p + (vec3 - p) * t);
}

void ObjectUtil::SetTexture(SceneObject* obj, const std::shared_ptr<Engine::Sprite>& sp) {
    auto* renderer = Need(obj, "The object").GetComponent<Engine::SpriteRenderer>();
    Engine::Debug::Log(sp ? sp->Name() + " (Engine.Sprite)" : std::string("null"));
    Engine::Debug::Log(renderer ? obj->Name() + " (Engine.SpriteRenderer)" : std::string("null"));
    if (!renderer) throw Engine::NullValueError(obj->Name() + " has no sprite renderer.");
    renderer->sprite = sp;
}

}  // namespace Korvane
