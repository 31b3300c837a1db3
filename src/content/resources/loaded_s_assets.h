#pragma once
/// A static cache of loaded assets by relative path, one table per asset type, with reference
/// counts. It loads and unloads nothing itself: callers add what they loaded and unload what a
/// `Release` that empties an entry tells them is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/error.h"
#include "core/time.h"

namespace Korvane {

class ISAsset {
public:
    virtual ~ISAsset() = default;
    virtual void Del() = 0;
};

template <class T>
struct SAsset : ISAsset {
    std::string RelPath;
    std::shared_ptr<T> Object;
    int32_t RefCount = 0;
    std::string BundlePath;
    int64_t UsedAt = 0;  // seconds since 1970, UTC
    void Del() override;
};

class LoadedSAssets {
    static int64_t Now() { return Engine::DateTime::UtcNow().UnixMicros() / 1000000; }

public:
    template <class T>
    struct SAssetDict {
        std::unordered_map<std::string, std::shared_ptr<SAsset<T>>> Loaded;
        std::unordered_map<const T*, std::string> index;
    };

    template <class T>
    static SAssetDict<T>& Of() {
        static SAssetDict<T> storage;
        return storage;
    }

    template <class T>
    static bool Contains(const std::string& relPath) {
        return Of<T>().Loaded.contains(relPath);
    }

    template <class T>
    static std::shared_ptr<T> Get(const std::string& relPath) {
        auto& loaded = Of<T>().Loaded;
        auto it = loaded.find(relPath);
        if (it == loaded.end()) return nullptr;
        it->second->RefCount += 1;
        it->second->UsedAt = Now();
        return it->second->Object;
    }

    /// Throws when the object is already stored.
    template <class T>
    static void Add(const std::string& relPath, std::shared_ptr<T> obj, const std::string& bundlePath = "") {
        auto& s = Of<T>();
        if (s.index.contains(obj.get())) throw Engine::ArgumentError("The asset is already cached: " + relPath);
        auto entry = std::make_shared<SAsset<T>>();
        entry->RelPath = relPath;
        entry->Object = obj;
        entry->RefCount = 1;
        entry->BundlePath = bundlePath.empty() ? relPath : bundlePath;
        entry->UsedAt = Now();
        s.Loaded[relPath] = entry;
        s.index.emplace(obj.get(), relPath);
    }

    /// True when a reference was given back; throws for an object that is not stored.
    template <class T>
    static bool Release(const std::shared_ptr<T>& obj) {
        auto& s = Of<T>();
        auto at = s.index.find(obj.get());
        if (at == s.index.end()) throw Engine::ArgumentError("The asset is not cached");
        auto it = s.Loaded.find(at->second);
        if (it == s.Loaded.end()) throw Engine::ArgumentError("The asset is not cached: " + at->second);
        if (it->second->RefCount == 0) return false;
        if (it->second->RefCount-- == 1) Del<T>(it->first);
        return true;
    }

    template <class T>
    static void Del(const std::string& relPath) {
        auto& s = Of<T>();
        auto it = s.Loaded.find(relPath);
        if (it == s.Loaded.end()) return;
        s.index.erase(it->second->Object.get());
        s.Loaded.erase(it);
    }

    template <class T>
    static void Clean() {
        Of<T>().Loaded.clear();
        Of<T>().index.clear();
    }
};

template <class T>
void SAsset<T>::Del() {
    LoadedSAssets::Del<T>(std::string(RelPath));
}

}  // namespace Korvane
