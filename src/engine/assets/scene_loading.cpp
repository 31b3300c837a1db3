// The loading half of SceneManager: scenes from scene bundles. A scene entry is a JSON object
// whose "objects" list holds the descriptions of its top-level objects (see ObjectTree).
#include <optional>

#include "core/format.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_loaders.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/object_tree.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// The bundle entry of the scene, or none after logging an error.
struct SceneSource {
    // Shared ownership keeps the bundle object alive while a load is under way; the entry is a
    // copy of its own.
    std::shared_ptr<AssetBundle> bundle;
    BundleEntry entry;
};

std::optional<SceneSource> FindScene(std::string_view name) {
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        for (const BundleEntry& entry : bundle->Index().entries) {
            // A scene answers to its full entry name or to the part after the last slash:
            // "levels/camp" is found as "levels/camp" or "camp". The first match in the order of
            // the loaded bundles wins.
            const size_t slash = entry.name.rfind('/');
            const bool named =
                entry.name == name || (slash != std::string::npos && entry.name.substr(slash + 1) == name);
            if (entry.type == "scene" && named) return SceneSource{bundle, entry};
        }
    }
    Debug::LogError(Format("Scene {0} cannot be loaded: no loaded scene bundle holds it", name));
    return std::nullopt;
}

// Reads, parses and checks the scene without creating any object, which lets the asynchronous load
// run it in its worker.
Json ParseScene(const SceneSource& source) {
    BundleEntryResult read = ReadBundleEntry(source.bundle->Index(), source.entry);
    if (!read.bytes) throw FormatError(read.error);
    Json document = Json::Parse(AsText(*read.bytes));
    if (!document["objects"].IsArray()) throw FormatError("\"objects\" is no list");
    for (const Json& node : document["objects"].Items())
        ObjectTree::Check(node);
    return document;
}

/// Makes the scene from its parsed description and announces it.
Scene* BuildScene(const SceneSource& source, std::string_view name, const Json& document, LoadSceneMode mode) {
    const AssetLoadContext context{std::string(name), "scene", source.bundle->Name(), source.bundle.get()};
    const AssetRefs assets = ObjectTree::ResolveAssets(document, context);
    // The description is parsed and its assets are looked up before this point, so a malformed
    // scene throws while the current scenes still stand.
    if (mode == LoadSceneMode::Single) SceneManager::UnloadAllButPersistent();
    Scene* scene = SceneManager::CreateScene(std::string(name), source.entry.name);
    // An object that wakes while the scene is built may load another scene in its place.
    const Ref<Scene> built(scene);
    try {
        for (const Json& node : document["objects"].Items()) {
            if (!built) break;
            // Each call has its own set of ids, so a reference by id reaches only objects below
            // the same top-level object, and two top-level objects may use the same id.
            ObjectTree::Build(node, assets, nullptr, scene);
        }
    } catch (...) {
        // A scene that is already gone must not be unloaded a second time.
        if (built) SceneManager::UnloadScene(scene);
        throw;
    }
    if (!built) return nullptr;
    // The scene becomes active before it is announced, so listeners already find it active.
    if (mode == LoadSceneMode::Single) SceneManager::SetActiveScene(scene);
    SceneManager::SceneLoaded()(scene, mode);
    return scene;
}

void LogFailure(std::string_view name, const std::exception& error) {
    Debug::LogError(Format("Scene {0} cannot be loaded: {1}", name, error.what()));
}

// Splits a load in two: the worker parses the description, and Complete then builds the scene from
// it.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(SceneSource source, std::string name, LoadSceneMode mode)
        : work_(std::make_shared<Work>(std::move(source))), name_(std::move(name)), mode_(mode) {}

    void Start() {
        // The worker holds its own share of the work and of the progress cell and does not capture
        // the operation itself.
        StartWork([work = work_, progress = ProgressCell()] {
            try {
                work->parsed = ParseScene(work->source);
                progress->store(0.9f);
            } catch (const std::exception& error) {
                // The text is kept for Complete to log; parsed stays empty, which marks the
                // failure.
                work->error = error.what();
            }
        });
    }

private:
    void Complete() override {
        if (!work_->parsed) {
            Debug::LogError(Format("Scene {0} cannot be loaded: {1}", name_, work_->error));
            return;
        }
        try {
            BuildScene(work_->source, name_, *work_->parsed, mode_);
        } catch (const std::exception& error) {
            LogFailure(name_, error);
        }
    }

    /// What the worker reads and writes.
    struct Work {
        explicit Work(SceneSource s) : source(std::move(s)) {}
        SceneSource source;
        std::optional<Json> parsed;
        std::string error;
    };
    std::shared_ptr<Work> work_;
    std::string name_;
    LoadSceneMode mode_;
};

}  // namespace

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::optional<SceneSource> source = FindScene(name);
    if (!source) return nullptr;
    try {
        // Parsing finishes before BuildScene starts, so a read or parse error unloads nothing.
        return BuildScene(*source, name, ParseScene(*source), mode);
    } catch (const std::exception& error) {
        LogFailure(name, error);
        return nullptr;
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // An unknown scene is logged by FindScene and gives no operation; later failures are logged by
    // Complete.
    std::optional<SceneSource> source = FindScene(name);
    if (!source) return nullptr;
    auto operation = std::make_shared<SceneLoadOperation>(std::move(*source), std::string(name), mode);
    operation->Start();
    return operation;
}

}  // namespace Engine
