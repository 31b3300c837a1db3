/*
 * Opens bundle files in the background through two lists: a request joins the entry for its path
 * or queues a new one, and Update moves entries from toLoad to loading as slots come free. Load
 * hands back a task answered by a callback on the entry, while LoadAsync hands back an object that
 * polls the entry. Both make progress only through Update.
 */
#include "content/resources/async_loader.h"

#include <algorithm>

#include "engine/device/device.h"

namespace Korvane {

std::shared_ptr<Engine::AssetBundle> AsyncLoader::WaitBundleLoad::assetBundle() const {
    return info_->request ? info_->request->assetBundle() : nullptr;
}

void AsyncLoader::Awake() {
    // At least 1, since with 0 the loop in Update would never start an open.
    processorCount = std::max(1, Engine::Device::Info().processorCount);
    loading.reserve(static_cast<size_t>(processorCount));
}

void AsyncLoader::Update() {
    // Runs backwards so that erasing entry i shifts only entries already visited.
    for (size_t i = loading.size(); i-- > 0;) {
        auto entry = loading[i];
        if (!entry->isDone()) continue;
        // The entry leaves the list before its callbacks run, so a callback asking for the same
        // path again queues a new open instead of joining the finished one.
        loading.erase(loading.begin() + static_cast<std::ptrdiff_t>(i));
        auto bundle = entry->request ? entry->request->assetBundle() : nullptr;
        const auto callbacks = std::move(entry->onLoad);
        for (const auto& callback : callbacks)
            callback(bundle);
    }
    while (static_cast<int32_t>(loading.size()) < processorCount && StartLoadNext()) {
    }
}

std::shared_ptr<AsyncLoader::LoadInfo> AsyncLoader::GetLoadInfo(const std::string& path, uint32_t crc,
                                                                uint64_t offset) {
    // Only the path is compared: a caller that joins an entry gets the crc and offset of the first
    // request.
    const auto same = [&path](const std::shared_ptr<LoadInfo>& e) { return e->path == path; };
    if (auto it = std::find_if(loading.begin(), loading.end(), same); it != loading.end()) return *it;
    if (auto it = std::find_if(toLoad.begin(), toLoad.end(), same); it != toLoad.end()) return *it;
    auto entry = std::make_shared<LoadInfo>();
    entry->path = path;
    entry->crc = crc;
    entry->offset = offset;
    toLoad.push_back(entry);
    return entry;
}

Engine::Task<std::shared_ptr<Engine::AssetBundle>> AsyncLoader::Load(const std::string& path, uint32_t crc,
                                                                     uint64_t offset) {
    auto entry = GetLoadInfo(path, crc, offset);
    auto source = std::make_shared<Engine::TaskSource<std::shared_ptr<Engine::AssetBundle>>>();
    // The callback keeps a weak reference and tasks the owning one, so a callback that finds the
    // source gone does nothing.
    std::weak_ptr<Engine::TaskSource<std::shared_ptr<Engine::AssetBundle>>> weak = source;
    entry->onLoad.push_back([this, weak](std::shared_ptr<Engine::AssetBundle> bundle) {
        auto done = weak.lock();
        if (!done) return;
        std::erase(tasks, done);
        done->SetResult(std::move(bundle));
    });
    tasks.push_back(source);
    return source->GetTask();
}

AsyncLoader::WaitBundleLoad AsyncLoader::LoadAsync(const std::string& path, uint32_t crc, uint64_t offset) {
    return WaitBundleLoad(GetLoadInfo(path, crc, offset));
}

std::shared_ptr<AsyncLoader::LoadInfo> AsyncLoader::StartLoadNext() {
    if (toLoad.empty()) return nullptr;
    auto entry = toLoad.front();
    toLoad.pop_front();
    entry->request = Engine::AssetBundle::LoadFromFileAsync(entry->path, entry->crc, entry->offset);
    loading.push_back(entry);
    return entry;
}

void AsyncLoader::ClearAll() {
    toLoad.clear();
    for (const auto& entry : loading) {
        if (auto bundle = entry->request ? entry->request->assetBundle() : nullptr) bundle->Unload(true);
    }
    loading.clear();
    // Moved out first, so that code resumed by a cancellation can call Load without changing the
    // list being walked.
    auto pending = std::move(tasks);
    tasks.clear();
    for (const auto& source : pending)
        source->SetCanceled();
}

}  // namespace Korvane
