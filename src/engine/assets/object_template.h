#pragma once
/// An object template: a tree of scene objects kept as its description (see ObjectTree), with the
/// assets it refers to resolved when it is loaded. Type tag "template".
#include <memory>

#include "core/json.h"
#include "engine/assets/asset.h"
#include "engine/assets/object_tree.h"

namespace Engine {

class ObjectTemplate : public Asset {
public:
    /// `root` has passed `ObjectTree::Check`; `assets` are the ones its settings name.
    ObjectTemplate(Json root, AssetRefs assets) : root_(std::move(root)), assets_(std::move(assets)) {}

    const Json& Root() const { return root_; }
    const AssetRefs& Assets() const { return assets_; }

private:
    Json root_;
    AssetRefs assets_;
};

/// A new tree made from the template, under `parent` or at the top of the active scene.
SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
/// A copy of the tree of `original`; references inside it point into the copy.
SceneObject* Instantiate(SceneObject* original, Transform* parent = nullptr);

}  // namespace Engine
