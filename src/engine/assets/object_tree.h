#pragma once
/// Scene objects from their JSON description, and copies of trees of objects. A description is
/// a tree of nodes a person can write:
///
///     {"name": "camp", "id": "camp", "active": true, "layer": 0, "tag": "Untagged",
///      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
///      "components": [{"type": "Korvane.Mover", "id": "mover", "settings": {"speed": 2}}],
///      "children": [ ...nodes... ]}
///
/// Every member but "name" may be left out. Components are made by their registered class name
/// and get their settings only once the whole tree exists, so references may point anywhere in
/// it; nothing wakes before the tree is complete.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"

namespace Engine {

class Asset;
class Scene;
class SceneObject;
class Transform;
struct AssetLoadContext;

/// The assets a description refers to, by the path and the type tag written in it: a mesh and a
/// material of one name are two assets.
using AssetRefs = std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>>;

class ObjectTree {
public:
    /// Throws a FormatError naming the node, component or setting at fault.
    static void Check(const Json& node);
    /// The assets that the settings of `node` and its children refer to, found through `context`;
    /// a missing one logs a warning naming `context`'s asset and stays none.
    static AssetRefs ResolveAssets(const Json& node, const AssetLoadContext& context);
    /// Builds the tree under `parent`, or at the top of `scene` when there is no parent.
    static SceneObject* Build(const Json& node, const AssetRefs& assets, Transform* parent, Scene* scene);
    /// Copies a tree; references inside it point to the copies, those leading out stay.
    static SceneObject* Copy(SceneObject* original, Transform* parent);
};

}  // namespace Engine
