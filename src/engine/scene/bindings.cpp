/*
 * Registers the scene types under the names scripts use. BindScene is the way in: it hands one
 * registry to each group in turn, and each chain of calls adds members to the class it started
 * from. Plain members are passed as member pointers; lambdas and the helpers step in where an
 * argument is a class table or an object that may already be destroyed. Those arrive as a raw
 * stack position, which the helpers check and turn into a class or an object.
 */
#include "engine/scene/bindings.h"

#include "engine/assets/async_operation.h"
#include "engine/device/stack_trace.h"
#include "engine/scene/log.h"
#include "engine/scene/log_viewer.h"
#include "engine/scene/player.h"
#include "engine/scene/prefs.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"
#include "script/install.h"

namespace Engine {

namespace {

using Script::Defaults;
using Script::Stack;

/// The class named by a class table argument (`Korvane.EntityMove`).
const Script::ClassInfo* ClassArgument(const Stack& s) {
    const Script::ClassInfo* cls = Script::ClassOfTable(s.L, s.index);
    // Relies on ArgumentFailure not returning: AddByClass, for one, uses the result without a null
    // test.
    if (!cls) Script::ArgumentFailure(s.L, s.index, "a class");
    return cls;
}

/// The first component of `object` whose class is `cls` or derives from it.
Component* FindComponent(const SceneObject& object, const Script::ClassInfo* cls) {
    for (Component* c : object.Components()) {
        // typeid on the dereferenced pointer gives the component's actual class, not Component. A
        // component whose own class was never registered is skipped, even when a base of it is the
        // class asked for. Otherwise IsA decides, so asking for `Engine.Component` finds a
        // LogViewer too.
        const Script::ClassInfo* own = Script::Types::Global().Find(typeid(*c));
        if (own && own->IsA(cls)) return c;
    }
    return nullptr;
}

Component* AddByClass(SceneObject& object, Stack type) {
    const Script::ClassInfo* cls = ClassArgument(type);
    // Being bound is not enough for a class to be added by scripts: it must carry a
    // ComponentFactory as an extension under ComponentFactoryKey(). A class without one, or with
    // an empty `make`, is refused by its full name before anything is created.
    const auto* factory = cls->Extension<ComponentFactory>(ComponentFactoryKey());
    if (!factory || !factory->make) {
        throw ArgumentError(cls->fullName + " is no component that scripts can add");
    }
    return object.AddComponent(factory->make(), factory->stages);
}

/// Destroys the scene object or component at a stack index; nil and destroyed objects are left.
void DestroyTarget(const Stack& target, bool now) {
    const Script::Box* box = Script::ToBox(target.L, target.index);
    if (!box || !box->Live()) return;
    // Only two kinds can be destroyed: what is no SceneObject is checked as a Component, so any
    // other bound object, such as a Scene, is left to CheckObject to refuse.
    if (box->cls->IsA(Script::Types::Of<SceneObject>())) {
        SceneObject* object = Script::CheckObject<SceneObject>(target.L, target.index, false);
        now ? DestroyImmediate(object) : Destroy(object);
    } else {
        Component* component = Script::CheckObject<Component>(target.L, target.index, false);
        now ? DestroyImmediate(component) : Destroy(component);
    }
}

void BindObjects(Script::Types& types) {
    // Properties given only a getter, such as activeSelf, cannot be assigned; a script changes
    // that one through SetActive. Defaults fills parameters from the end, so SendMessage may be
    // called without its last two. Destroy, DestroyImmediate and IsAlive take a raw Stack, so that
    // they can be handed nil, a destroyed object or a component.
    types.Class<SceneObject>("Engine.SceneObject")
        .Constructor([](const std::string& name) { return SceneObject::Create(name); },
                     Defaults(std::string("New Game Object")))
        .Property("name", &SceneObject::Name, &SceneObject::SetName)
        .Property("transform", &SceneObject::GetTransform)
        .Property("activeSelf", &SceneObject::ActiveSelf)
        .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("isStatic", &SceneObject::IsStatic, &SceneObject::SetStatic)
        .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("CompareTag", &SceneObject::CompareTag)
        .Method("AddComponent", &AddByClass)
        .Method("GetComponent", [](const SceneObject& o, Stack type) { return FindComponent(o, ClassArgument(type)); })
        .Method("GetComponents",
                [](const SceneObject& o, Stack type) {
                    std::vector<Component*> found;
                    // The same match as in FindComponent, but collecting each hit in component
                    // order. The class is checked before the loop, so a wrong argument fails even
                    // on an object with no components; with no match the list is empty.
                    const Script::ClassInfo* cls = ClassArgument(type);
                    for (Component* c : o.Components()) {
                        const Script::ClassInfo* own = Script::Types::Global().Find(typeid(*c));
                        if (own && own->IsA(cls)) found.push_back(c);
                    }
                    return found;
                })
        .Method("SendMessage", &SceneObject::SendMessage, Defaults(std::string_view(), true))
        .Static("Find", [](std::string_view name) { return SceneObject::Find(name); })
        .Static("Destroy", [](Stack target) { DestroyTarget(target, false); })
        .Static("DestroyImmediate", [](Stack target) { DestroyTarget(target, true); })
        .Static("DontDestroyOnLoad", [](SceneObject* o) { DontDestroyOnLoad(o); })
        .Static("IsAlive", [](Stack v) {
            // A value that is no bound object has no box, and a destroyed one has a box whose
            // Live() is null; both give false.
            const Script::Box* box = Script::ToBox(v.L, v.index);
            return box && box->Live() != nullptr;
        });

    // The casts pick one overload each, since the bare address of an overloaded method is
    // ambiguous. CancelInvoke is bound twice under one name, once with a string and once without
    // arguments. GetComponent searches the scene object that holds the component, so a script can
    // get from one component to its neighbours.
    types.Class<Component>("Engine.Component")
        .Property("gameObject", &Component::GetSceneObject)
        .Property("transform", &Component::GetTransform)
        .Property("name", &Component::Name)
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("StartRoutine", &Component::StartRoutine)
        .Method("StopRoutine", &Component::StopRoutine)
        .Method("StopAllRoutines", &Component::StopAllRoutines)
        .Method("Invoke", static_cast<void (Component::*)(const std::string&, double)>(&Component::Invoke))
        .Method("CancelInvoke", static_cast<void (Component::*)(std::string_view)>(&Component::CancelInvoke))
        .Method("CancelInvoke", static_cast<void (Component::*)()>(&Component::CancelInvoke))
        .Method("IsInvoking", &Component::IsInvoking)
        .Method("GetComponent",
                [](const Component& c, Stack type) { return FindComponent(*c.GetSceneObject(), ClassArgument(type)); });
}

void BindTransform(Script::Types& types) {
    types.Enum<Space>("Engine.Space");
    // Naming Component as the base lets a Transform count as an `Engine.Component`. The setter of
    // parent is a lambda because SetParent has a second parameter, which an assignment cannot
    // supply; C++ fills in its default there. A member pointer carries no default arguments, so
    // those that scripts may leave out are stated in Defaults: Translate falls back to Space::Self
    // and LookAt to Vector3::up.
    types.Class<Transform, Component>("Engine.Transform")
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("lossyScale", &Transform::LossyScale)
        .Property("forward", &Transform::Forward, &Transform::SetForward)
        .Property("right", &Transform::Right)
        .Property("up", &Transform::Up)
        .Property("parent", &Transform::Parent, [](Transform& t, Transform* p) { t.SetParent(p); })
        .Property("childCount", &Transform::ChildCount)
        .Property("hasChanged", &Transform::HasChanged, &Transform::SetHasChanged)
        .Method("SetParent", &Transform::SetParent, Defaults(true))
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("DetachChildren", &Transform::DetachChildren)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method("Translate", &Transform::Translate, Defaults(Space::Self))
        .Method("Rotate", &Transform::Rotate, Defaults(Space::Self))
        .Method("RotateAround", &Transform::RotateAround)
        .Method("LookAt", &Transform::LookAt, Defaults(Vector3::up));
}

void BindServices(Script::Types& types) {
    // Scripts can set only fixedDeltaTime and timeScale; the clocks and the frame count are bound
    // with getters alone.
    types.Class<Time>("Engine.Time")
        .StaticProperty("time", &Time::time)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount);
    types.Enum<RuntimePlatform>("Engine.RuntimePlatform");
    types.Class<App>("Engine.App")
        .StaticProperty("persistentDataPath", &App::persistentDataPath)
        .StaticProperty("temporaryCachePath", &App::temporaryCachePath)
        .StaticProperty("streamingAssetsPath", &App::streamingAssetsPath)
        .StaticProperty("dataPath", &App::dataPath)
        .StaticProperty("platform", &App::platform)
        .StaticProperty("isEditor", &App::isEditor)
        .StaticProperty("version", &App::version)
        .StaticProperty("engineVersion", &App::engineVersion)
        .StaticProperty("isPlaying", &App::isPlaying)
        .StaticProperty("isFocused", &App::isFocused)
        .StaticProperty("targetFrameRate", &App::targetFrameRate, &App::SetTargetFrameRate)
        .StaticProperty("liveObjectCount", &App::liveObjectCount)
        .Static("Quit", &App::Quit, Defaults(0));
    types.Enum<LogType>("Engine.LogType");
    types.Value<StackFrame>("Engine.StackFrame")
        .Field("file", &StackFrame::file)
        .Field("line", &StackFrame::line)
        .Field("method", &StackFrame::method);
    types.Class<Debug>("Engine.Debug")
        .Static("Log", [](std::string_view m) { Debug::Log(m); })
        .Static("LogWarning", [](std::string_view m) { Debug::LogWarning(m); })
        .Static("LogError", [](std::string_view m) { Debug::LogError(m); });
    // The getters' last argument may be left out: GetInt(key) is called as GetInt(key, 0). The
    // setters have no defaults, so they need every argument.
    types.Class<PlayerPrefs>("Engine.PlayerPrefs")
        .Static("SetInt", &PlayerPrefs::SetInt)
        .Static("GetInt", &PlayerPrefs::GetInt, Defaults(0))
        .Static("SetFloat", &PlayerPrefs::SetFloat)
        .Static("GetFloat", &PlayerPrefs::GetFloat, Defaults(0.0f))
        .Static("SetString", &PlayerPrefs::SetString)
        .Static("GetString", &PlayerPrefs::GetString, Defaults(std::string_view()))
        .Static("HasKey", &PlayerPrefs::HasKey)
        .Static("DeleteKey", &PlayerPrefs::DeleteKey)
        .Static("DeleteAll", &PlayerPrefs::DeleteAll)
        .Static("Save", &PlayerPrefs::Save);
    types.Enum<LoadSceneMode>("Engine.LoadSceneMode");
    // A lambda's deduced return type is never a reference, so GetRootGameObjects hands on the
    // result of RootObjects by value.
    types.Class<Scene>("Engine.Scene")
        .Property("name", &Scene::Name)
        .Property("path", &Scene::Path)
        .Property("buildIndex", &Scene::BuildIndex)
        .Property("isLoaded", &Scene::IsLoaded)
        .Property("rootCount", &Scene::RootCount)
        .Method("GetRootGameObjects", [](const Scene& s) { return s.RootObjects(); });
    // LoadScene and LoadSceneAsync both fall back to LoadSceneMode::Single, so a script has to ask
    // for any other mode. The last two arguments of CreateScene may be left out.
    types.Class<SceneManager>("Engine.SceneManager")
        .Static("GetActiveScene", &SceneManager::ActiveScene)
        .Static("SetActiveScene", &SceneManager::SetActiveScene)
        .Static("CreateScene", &SceneManager::CreateScene, Defaults(std::string(), -1))
        .Static("GetSceneByName", &SceneManager::GetSceneByName)
        .StaticProperty("sceneCount", &SceneManager::SceneCount)
        .Static("GetSceneAt", &SceneManager::GetSceneAt)
        .Static("LoadScene", &SceneManager::LoadScene, Defaults(LoadSceneMode::Single))
        .Static("LoadSceneAsync", &SceneManager::LoadSceneAsync, Defaults(LoadSceneMode::Single))
        .StaticEvent("sceneLoaded", &SceneManager::SceneLoaded)
        .StaticEvent("sceneUnloaded", &SceneManager::SceneUnloaded)
        .StaticEvent("activeSceneChanged", &SceneManager::ActiveSceneChanged);
}

}  // namespace

void BindScene(Script::Types& types) {
    // Registers Component, ahead of the two classes that name it as their base: Transform in
    // BindTransform and LogViewer below. A further component class belongs after this call too.
    BindObjects(types);
    BindTransform(types);
    BindServices(types);
    // numOfCircleToShow is exposed as a pointer to the data member, with no accessor in between.
    types.Class<LogViewer, Component>("Engine.LogViewer").Setting("numOfCircleToShow", &LogViewer::numOfCircleToShow);
}

}  // namespace Engine
