#pragma once
/// The base of every asset: a named, shared piece of content (a texture, a mesh, an object
/// template, a text). Assets are held by shared pointer; an asset of an unloaded bundle counts as
/// destroyed, and scripts that still hold it see a destroyed object.
#include <memory>
#include <string>
#include <type_traits>

#include "script/types.h"

namespace Engine {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsDestroyed() const { return destroyed_; }
    /// Called when the bundle that holds the asset is unloaded.
    virtual void MarkDestroyed() { destroyed_ = true; }

private:
    std::string name_;
    bool destroyed_ = false;
};

/// Called by the registry when an asset class is declared: scripts see its destroyed assets as
/// destroyed objects.
template <class T>
requires std::is_base_of_v<Asset, T>
void KorvaneDeclareClass(T*, Script::ClassInfo& info) {
    info.alive = [](const void* object) { return !static_cast<const T*>(object)->IsDestroyed(); };
}

}  // namespace Engine
