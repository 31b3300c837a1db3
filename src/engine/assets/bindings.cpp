/*
 * Declares the asset classes, their properties and methods to the script type registry. Most
 * entries forward straight to the C++ members; small lambdas stand in where a script value must be
 * inspected, a string view parameter needs a real string, or a null must be caught. Optional
 * script arguments get their values from the Defaults lists. BindAssets is the entry point and
 * calls BindBundles for the bundle classes and their requests.
 */
#include "engine/assets/bindings.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "script/install.h"

namespace Engine {

namespace {

using Script::Defaults;
using Script::Stack;

/// A type argument of a script: none, a type tag ("text"), or an asset class (`Engine.TextAsset`).
std::shared_ptr<Asset> LoadTyped(AssetBundle& bundle, const std::string& name, const Stack& type) {
    // No type at all means the first entry of that name, whatever its tag.
    if (lua_isnoneornil(type.L, type.index)) return bundle.LoadAsset(name);
    // Tests for a real string, so a number is not taken as a tag although Lua could convert it.
    // The text belongs to Lua and is only used during this call, while the value is still on the
    // stack.
    if (lua_type(type.L, type.index) == LUA_TSTRING) return bundle.LoadAsset(name, lua_tostring(type.L, type.index));
    const Script::ClassInfo* cls = Script::ClassOfTable(type.L, type.index);
    if (!cls) Script::ArgumentFailure(type.L, type.index, "a type tag or an asset class");
    // A class cannot be compared with a tag in the index, so each candidate is decoded and its
    // object examined. `typeid` on the reference gives the object's actual class, not Asset. An
    // object whose class is not registered is turned down.
    return bundle.LoadAssetWhere(name, [cls](const Asset& asset) {
        const Script::ClassInfo* own = Script::Types::Global().Find(typeid(asset));
        return own && own->IsA(cls);
    });
}

// Base classes are declared ahead of the classes that name them: AsyncOperation before its two
// requests.
void BindBundles(Script::Types& types) {
    types.Class<AsyncOperation>("Engine.AsyncOperation")
        .Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress);
    // Reading `assetBundle` on a pending request waits for the worker and completes the request
    // inside the property read. A script that wants to avoid the wait polls `isDone` first. The
    // same holds for `asset` and `allAssets` below.
    types.Class<AssetBundleCreateRequest, AsyncOperation>("Engine.AssetBundleCreateRequest")
        .Property("assetBundle", &AssetBundleCreateRequest::assetBundle);
    types.Class<AssetBundleRequest, AsyncOperation>("Engine.AssetBundleRequest")
        .Property("asset", &AssetBundleRequest::asset)
        .Property("allAssets", &AssetBundleRequest::allAssets);
    // With only a path given, the CRC defaults to 0, which turns the comparison off, and the
    // offset to 0, the start of the file. LoadAsset takes the raw stack value so that it can
    // accept a tag or a class; the other loads accept a tag only, and their empty default matches
    // every type.
    types.Class<AssetBundle, Asset>("Engine.AssetBundle")
        .Static("LoadFromFile", &AssetBundle::LoadFromFile, Defaults(uint32_t{0}, uint64_t{0}))
        .Static("LoadFromFileAsync", &AssetBundle::LoadFromFileAsync, Defaults(uint32_t{0}, uint64_t{0}))
        .Static("GetAllLoadedAssetBundles", &AssetBundle::GetAllLoadedAssetBundles)
        .Static("UnloadAllAssetBundles", &AssetBundle::UnloadAllAssetBundles)
        .Method("LoadAsset",
                [](AssetBundle& b, const std::string& name, Stack type) { return LoadTyped(b, name, type); })
        .Method(
            "LoadAssetAsync",
            [](AssetBundle& b, const std::string& name, const std::string& type) {
                // The string view made from `type` is used up before the call returns: the entries
                // are chosen at once and the worker is given entry copies, so the argument may go
                // away while the load is pending.
                return b.LoadAssetAsync(name, type);
            },
            Defaults(std::string()))
        .Method(
            "LoadAllAssets", [](AssetBundle& b, const std::string& type) { return b.LoadAllAssets(type); },
            Defaults(std::string()))
        .Method(
            "LoadAllAssetsAsync", [](AssetBundle& b, const std::string& type) { return b.LoadAllAssetsAsync(type); },
            Defaults(std::string()))
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("GetAllScenePaths", &AssetBundle::GetAllScenePaths)
        .Method("Contains", [](const AssetBundle& b, const std::string& name) { return b.Contains(name); })
        .Property("isStreamedSceneAssetBundle", &AssetBundle::isStreamedSceneAssetBundle)
        .Method("Unload", &AssetBundle::Unload);
    // Registering the manifest class is also what lets LoadTyped recognise a decoded manifest when
    // a script asks for it by class.
    types.Class<AssetBundleManifest, Asset>("Engine.AssetBundleManifest")
        .Method("GetAllAssetBundles", &AssetBundleManifest::GetAllAssetBundles)
        .Method("GetDirectDependencies", &AssetBundleManifest::GetDirectDependencies)
        .Method("GetAllDependencies", &AssetBundleManifest::GetAllDependencies)
        .Method("GetAssetBundleCrc", &AssetBundleManifest::GetAssetBundleCrc);
}

}  // namespace

// Asset comes first because the classes after it name it as their base. Its `name` has a setter,
// so scripts can rename an asset; the text and bytes of a TextAsset are given a getter only.
void BindAssets(Script::Types& types) {
    types.Class<Asset>("Engine.Asset").Property("name", &Asset::Name, &Asset::SetName);
    types.Class<TextAsset, Asset>("Engine.TextAsset")
        .Property("text", &TextAsset::text)
        .Property("bytes", &TextAsset::bytes);
    BindBundles(types);
    types.Class<ObjectTemplate, Asset>("Engine.ObjectTemplate")
        .Static(
            "Instantiate",
            [](const std::shared_ptr<ObjectTemplate>& original, Transform* parent) {
                // The lambda dereferences the pointer on the next line, so a null has to be
                // stopped here, where the message can name the call. The scene object form below
                // passes its pointer on unchanged. Both forms share one script name and differ in
                // their first argument; a parent left out arrives as null.
                if (!original) throw NullValueError("Instantiate: the template is none");
                return Instantiate(*original, parent);
            },
            Defaults(static_cast<Transform*>(nullptr)))
        .Static(
            "Instantiate", [](SceneObject* original, Transform* parent) { return Instantiate(original, parent); },
            Defaults(static_cast<Transform*>(nullptr)));
    // Only a static function is declared; an omitted type becomes the empty tag.
    types.Class<Resources>("Engine.Resources")
        .Static(
            "Load", [](const std::string& path, const std::string& type) { return Resources::Load(path, type); },
            Defaults(std::string()));
}

}  // namespace Engine
