/*
 * Turns JSON descriptions into live object trees, and copies live trees, in two passes each. The
 * first pass creates the objects and components and records them in a TreeContext, by id when
 * building and as original and copy when copying. The second fills in the settings, whose
 * references are looked up in that context. The order matters because a setting may refer to an
 * object made later in the walk. The top object stays inactive through both passes and gets its
 * own active flag last.
 */
#include "engine/assets/object_tree.h"

#include <unordered_map>

#include "core/error.h"
#include "core/format.h"
#include "engine/assets/asset_loaders.h"
#include "engine/assets/setting_values.h"
#include "engine/scene/component.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/box.h"
#include "script/types.h"

namespace Engine {

namespace {

using Script::ClassInfo;

/// The component class of that name, or throws naming it.
const ClassInfo& ComponentClass(std::string_view name) {
    const ClassInfo* cls = Script::Types::Global().Find(name);
    const ClassInfo* component = Script::Types::Of<Component>();
    // The class must be registered, derive from Component and carry a factory. Make relies on the
    // last of these when it uses the factory without a null test.
    if (!cls || !cls->IsA(component) || !cls->Extension<ComponentFactory>(ComponentFactoryKey())) {
        throw FormatError(Format("unknown component {0}", name));
    }
    return *cls;
}

/// The setting of that name declared by the class or one of its bases, with the declaring class.
std::pair<const Script::Member*, const ClassInfo*> FindSetting(const ClassInfo& cls, std::string_view name) {
    // The search runs from the class towards its bases, so a setting of a derived class hides one
    // of the same name in a base. The declaring class is returned too, because the object pointer
    // must be upcast to it before the setting is read.
    for (const ClassInfo* c = &cls; c; c = c->base) {
        for (const Script::Member& m : c->members) {
            if (m.setting && !m.isStatic && m.name == name) return {&m, c};
        }
    }
    return {nullptr, nullptr};
}

/// The object as a pointer to its most derived declared class, and that class.
std::pair<void*, const ClassInfo*> Declared(Component* component) {
    const ClassInfo* cls = Script::DynamicClass(typeid(*component), Script::Types::Of<Component>());
    // dynamic_cast to void* gives the address of the complete object, the starting point that the
    // later Upcast calls need; a Component pointer may differ from it.
    return {dynamic_cast<void*>(component), cls};
}

// Walks the whole value, not just the settings, and takes each object with a text member "asset"
// as a reference: {"asset": "ui/icon", "type": "texture"} adds the pair ui/icon, texture. Repeats
// are kept here and dropped by ResolveAssets.
void CollectAssets(const Json& value, std::vector<std::pair<std::string, std::string>>& out) {
    if (value.IsObject()) {
        if (value["asset"].IsString()) out.emplace_back(value["asset"].AsString(), value["type"].AsString());
        for (const auto& [key, member] : value.Members())
            CollectAssets(member, out);
    } else if (value.IsArray()) {
        for (const Json& item : value.Items())
            CollectAssets(item, out);
    }
}

/// References while a description is turned into objects, or a tree is copied.
class TreeContext final : public ReferenceContext {
public:
    // Building passes the assets and fills the ids; copying passes none and fills the copies
    // instead.
    explicit TreeContext(const AssetRefs* assets = nullptr) : assets_(assets) {}

    // Objects and components share one set of ids, so a component cannot reuse the id of its
    // object. An empty id means that nothing can refer to the object by name.
    void Name(const std::string& id, Handled* object) {
        if (id.empty()) return;
        if (!ids_.emplace(id, object).second) throw FormatError(Format("the id '{0}' is used twice", id));
    }
    void Map(Handled* original, Handled* copy) { copies_[original] = copy; }

    Handled* FindObject(std::string_view id) const override {
        auto it = ids_.find(std::string(id));
        return it == ids_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Asset> FindAsset(std::string_view path, std::string_view type) const override {
        if (!assets_) return nullptr;
        auto it = assets_->find(AssetRefKey(path, type));
        return it == assets_->end() ? nullptr : it->second;
    }
    // An object outside the copied tree has no entry and comes back as it is, which is how
    // references leading out keep their target.
    Handled* Remap(Handled* original) const override {
        auto it = copies_.find(original);
        return it == copies_.end() ? original : it->second;
    }

private:
    // Borrowed: the map must outlive this context.
    const AssetRefs* assets_;
    std::unordered_map<std::string, Handled*> ids_;
    std::unordered_map<const Handled*, Handled*> copies_;
};

// A component whose settings wait for the rest of the tree. The settings pointer leads into the
// description, which must stay alive and unchanged until ApplySettings has run.
struct PendingSettings {
    Component* component;
    const Json* settings;
};

// Sets only the parts that the description gives, each starting from the transform's current
// value. The rotation is read as Euler angles. The context is an empty one, since vectors hold no
// references.
void ApplyTransform(Transform& t, const Json& node) {
    const Json& transform = node["transform"];
    if (transform.IsNull()) return;
    Script::SettingContext none;
    Vector3 v;
    if (transform.Contains("position")) {
        v = t.LocalPosition();
        Script::SettingValue<Vector3>::Read(v, transform["position"], none);
        t.SetLocalPosition(v);
    }
    if (transform.Contains("rotation")) {
        v = t.LocalEulerAngles();
        Script::SettingValue<Vector3>::Read(v, transform["rotation"], none);
        t.SetLocalEulerAngles(v);
    }
    if (transform.Contains("scale")) {
        v = t.LocalScale();
        Script::SettingValue<Vector3>::Read(v, transform["scale"], none);
        t.SetLocalScale(v);
    }
}

/// Makes the node's object with its components, then its children; settings wait.
SceneObject* Make(const Json& node, Transform* parent, Scene* scene, bool top, TreeContext& context,
                  std::vector<PendingSettings>& pending) {
    SceneObject* object = SceneObject::Create(node["name"].AsString("New Game Object"), scene);
    // The top object stays inactive until the whole tree is set, so nothing wakes early.
    object->SetActive(!top && node["active"].AsBool(true));
    // A child may already have its active flag set here, so it must hang below the inactive top
    // before it gets any components.
    if (parent) object->GetTransform()->SetParent(parent, false);
    object->SetLayer(static_cast<int32_t>(node["layer"].AsInt()));
    if (node["tag"].IsString()) object->SetTag(node["tag"].AsString());
    ApplyTransform(*object->GetTransform(), node);
    context.Name(node["id"].AsString(), object);
    for (const Json& spec : node["components"].Items()) {
        const ClassInfo& cls = ComponentClass(spec["type"].AsString());
        const auto* factory = cls.Extension<ComponentFactory>(ComponentFactoryKey());
        Component* component = object->AddComponent(factory->make(), factory->stages);
        context.Name(spec["id"].AsString(), component);
        // Parents come before their children in this list, and components keep their written
        // order; settings are applied in the same order.
        pending.push_back({component, &spec["settings"]});
    }
    for (const Json& child : node["children"].Items())
        Make(child, object->GetTransform(), scene, false, context, pending);
    return object;
}

void ApplySettings(const PendingSettings& p, const TreeContext& context) {
    // Settings that are not an object count as none, as they do in CheckNode.
    if (!p.settings->IsObject()) return;
    auto [at, cls] = Declared(p.component);
    for (const auto& [name, value] : p.settings->Members()) {
        auto [member, owner] = FindSetting(*cls, name);
        if (!member) throw FormatError(Format("{0} has no setting '{1}'", cls->fullName, name));
        try {
            // The setting belongs to the class that declares it, so the pointer to the complete
            // object is first moved to that base.
            member->setting->Read(cls->Upcast(at, owner), value, context);
        } catch (const std::exception& error) {
            // Adds the place to the reader's message, so a bad speed is reported as
            // "Korvane.Mover.speed: " and the reason.
            throw FormatError(Format("{0}.{1}: {2}", cls->fullName, name, error.what()));
        }
    }
}

// Checks the shape of the tree, the component classes and the setting names. Setting values and
// repeated ids are not looked at here; they raise their errors in Build. The path grows with the
// depth: a node "tent" below "camp" is reported as "/camp/tent".
void CheckNode(const Json& node, std::string_view where) {
    if (!node.IsObject()) throw FormatError(Format("{0}: a node is no object", where));
    const std::string path = Format("{0}/{1}", where, node["name"].AsString());
    for (const char* list : {"components", "children"}) {
        if (!node[list].IsNull() && !node[list].IsArray())
            throw FormatError(Format("{0}: \"{1}\" is no list", path, list));
    }
    for (const Json& spec : node["components"].Items()) {
        const ClassInfo& cls = ComponentClass(spec["type"].AsString());
        for (const auto& [name, value] :
             spec["settings"].IsObject() ? spec["settings"].Members() : Json::ObjectMembers{}) {
            if (!FindSetting(cls, name).first) {
                throw FormatError(Format("{0}: {1} has no setting '{2}'", path, cls.fullName, name));
            }
        }
    }
    for (const Json& child : node["children"].Items())
        CheckNode(child, path);
}

// A component and its copy, kept until the whole tree is copied and each reference can be
// remapped.
struct CopyPair {
    Component* original;
    Component* copy;
};

SceneObject* CopyObject(SceneObject* original, Transform* parent, bool top, TreeContext& context,
                        std::vector<CopyPair>& pairs) {
    // Without a parent the copy goes to the active scene, which need not be the scene of the
    // original.
    Scene* scene = parent ? parent->GetSceneObject()->GetScene() : SceneManager::ActiveScene();
    SceneObject* copy = SceneObject::Create(top ? original->Name() + "(Clone)" : original->Name(), scene);
    copy->SetActive(!top && original->ActiveSelf());
    if (parent) copy->GetTransform()->SetParent(parent, false);
    copy->SetLayer(original->Layer());
    copy->SetTag(original->Tag());
    Transform* from = original->GetTransform();
    copy->GetTransform()->SetLocalPosition(from->LocalPosition());
    copy->GetTransform()->SetLocalRotation(from->LocalRotation());
    copy->GetTransform()->SetLocalScale(from->LocalScale());
    context.Map(original, copy);
    // The transform is mapped as well as the object, since a setting may refer to either.
    context.Map(from, copy->GetTransform());
    for (Component* component : original->Components()) {
        // The new object already has a transform, whose values were copied above.
        if (component == from) continue;
        auto [at, cls] = Declared(component);
        const auto* factory = cls ? cls->Extension<ComponentFactory>(ComponentFactoryKey()) : nullptr;
        if (!factory) continue;  // a class no template can make is not copied either
        Component* made = copy->AddComponent(factory->make(), factory->stages);
        context.Map(component, made);
        pairs.push_back({component, made});
    }
    for (Transform* child : from->Children())
        CopyObject(child->GetSceneObject(), copy->GetTransform(), false, context, pairs);
    return copy;
}

// Copies the settings of the class and all its bases. Unlike FindSetting it does not stop at the
// first match, so a base setting hidden by a derived one of the same name is copied too.
void CopySettings(const CopyPair& pair, const TreeContext& context) {
    auto [from, cls] = Declared(pair.original);
    void* to = dynamic_cast<void*>(pair.copy);
    for (const ClassInfo* c = cls; c; c = c->base) {
        for (const Script::Member& m : c->members) {
            if (m.setting && !m.isStatic) m.setting->Copy(cls->Upcast(to, c), cls->Upcast(from, c), context);
        }
    }
}

}  // namespace

std::string AssetRefKey(std::string_view path, std::string_view type) {
    return std::string(type) + ":" + std::string(path);
}

void ObjectTree::Check(const Json& node) { CheckNode(node, ""); }

AssetRefs ObjectTree::ResolveAssets(const Json& node, const AssetLoadContext& context) {
    std::vector<std::pair<std::string, std::string>> wanted;
    CollectAssets(node, wanted);
    AssetRefs assets;
    for (const auto& [path, type] : wanted) {
        std::string key = AssetRefKey(path, type);
        // A missing asset is stored as none as well, so ten references to it give one warning.
        if (assets.contains(key)) continue;
        auto asset = context.Find(path, type);
        if (!asset)
            Debug::LogWarning(
                Format("Asset {0} of {1}: the asset {2} is not found", context.name, context.source, path));
        assets.emplace(std::move(key), std::move(asset));
    }
    return assets;
}

SceneObject* ObjectTree::Build(const Json& node, const AssetRefs& assets, Transform* parent, Scene* scene) {
    TreeContext context(&assets);
    std::vector<PendingSettings> pending;
    SceneObject* top = nullptr;
    try {
        top = Make(node, parent, scene, true, context, pending);
        for (const PendingSettings& p : pending)
            ApplySettings(p, context);
    } catch (...) {
        if (top) DestroyImmediate(top);
        throw;
    }
    // Only now may components wake, with the tree complete and their settings in place.
    top->SetActive(node["active"].AsBool(true));
    return top;
}

SceneObject* ObjectTree::Copy(SceneObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) throw NullValueError("Instantiate: the original is none or destroyed");
    TreeContext context;
    std::vector<CopyPair> pairs;
    SceneObject* copy = CopyObject(original, parent, true, context, pairs);
    // This waits for the whole copy: a reference to an object not yet copied would otherwise still
    // point to the original.
    for (const CopyPair& pair : pairs)
        CopySettings(pair, context);
    // Takes the original's own flag, so an object that is inactive only through its parent gives
    // an active copy.
    copy->SetActive(original->ActiveSelf());
    return copy;
}

}  // namespace Engine
