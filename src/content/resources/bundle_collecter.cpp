/*
 * Keeps one collector component on a scene object marked to survive scene loads. CreateMgr builds
 * it and stores it in the slot that Instance reads, and does nothing while the slot is filled.
 */
#include "content/resources/bundle_collecter.h"

#include "engine/scene/scene_object.h"

namespace Korvane {

Engine::Ref<BundleCollecter>& BundleCollecter::Slot() {
    static Engine::Ref<BundleCollecter> instance;
    return instance;
}

BundleCollecter* BundleCollecter::Instance() { return Slot().Get(); }

void BundleCollecter::CreateMgr() {
    if (Slot()) return;
    Engine::SceneObject* root = Engine::SceneObject::Create("BundleCollecter");
    Engine::DontDestroyOnLoad(root);
    auto* collector = root->AddComponent<BundleCollecter>();
    collector->Init(root);
    Slot() = collector;
}

void BundleCollecter::Init(Engine::SceneObject* root) {
    _root = root;
    DeInit();
}

// Leaves _root alone, so the collector can be emptied repeatedly without another Init.
void BundleCollecter::DeInit() {
    _assetBundleRefInfo.clear();
    _assetBundleReleaseInfo.clear();
    _assetBundlePathlist.clear();
    loadAssetBundleInfo.clear();
}

}  // namespace Korvane
