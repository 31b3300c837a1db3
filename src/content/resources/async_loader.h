#pragma once
/// A bundle loader component that keeps at most one asynchronous open per processor in flight:
/// requests queue up, callers of one path share one open, and each is answered in the first
/// per-frame step after its open has finished, never inside the call that asked.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/component.h"

namespace Korvane {

class AsyncLoader : public Engine::Component {
public:
    using ABLoadCallback = std::function<void(std::shared_ptr<Engine::AssetBundle>)>;

    /// One bundle file to open.
    struct LoadInfo {
        std::string path;
        uint32_t crc = 0;
        uint64_t offset = 0;  // bytes before the bundle data
        std::vector<ABLoadCallback> onLoad;
        std::shared_ptr<Engine::AssetBundleCreateRequest> request;
        bool isDone() const { return request && request->isDone(); }
    };

    /// What a frame-stepped routine awaits for one entry: `co_await loader.LoadAsync(...)`.
    class WaitBundleLoad {
    public:
        explicit WaitBundleLoad(std::shared_ptr<LoadInfo> info) : info_(std::move(info)) {}
        /// None before the open has started or when it gave nothing.
        std::shared_ptr<Engine::AssetBundle> assetBundle() const;
        auto operator co_await() const { return Engine::Until(Done(info_)); }

    private:
        class Done {
        public:
            explicit Done(std::shared_ptr<LoadInfo> info) : info_(std::move(info)) {}
            bool operator()() const { return info_->isDone(); }

        private:
            std::shared_ptr<LoadInfo> info_;
        };
        std::shared_ptr<LoadInfo> info_;
    };

    void Awake() override;
    void Update() override;

    Engine::Task<std::shared_ptr<Engine::AssetBundle>> Load(const std::string& path, uint32_t crc, uint64_t offset);
    WaitBundleLoad LoadAsync(const std::string& path, uint32_t crc, uint64_t offset);
    /// The entry of the path: in flight, else queued, else a new queued one.
    std::shared_ptr<LoadInfo> GetLoadInfo(const std::string& path, uint32_t crc, uint64_t offset);
    std::shared_ptr<LoadInfo> StartLoadNext();
    /// Drops the queue, unloads what the opens in flight gave, and cancels every waiting task.
    void ClearAll();

    std::vector<std::shared_ptr<LoadInfo>> loading;
    std::deque<std::shared_ptr<LoadInfo>> toLoad;
    std::vector<std::shared_ptr<Engine::TaskSource<std::shared_ptr<Engine::AssetBundle>>>> tasks;
    int32_t processorCount = 1;
};

}  // namespace Korvane
