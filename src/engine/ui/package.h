#pragma once
/// UI packages: the images and component layouts of one part of a game's UI, loaded from two
/// bundles, a description bundle and an atlas bundle (docs/content.md has both). Items are named
/// by "ui://" addresses, by package id and item id ("ui://" + package id + item id) or by names
/// ("ui://" + package name + "/" + item name). Objects built from a package are made through the
/// object factory, so games can put classes of their own in place of its items.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/enum.h"
#include "core/json.h"
#include "core/math/rect.h"

namespace Engine {
class AssetBundle;
class Texture2D;
}  // namespace Engine

namespace Engine::UI {

class Object;
class TextureWrapper;
class UIPackage;

KORVANE_ENUM(PackageItemType, int32_t, Image = 0, Component = 1);
/// What kind of object a description makes.
KORVANE_ENUM(ObjectType, int32_t, Image = 0, Graph = 1, Loader = 2, Text = 3, RichText = 4, Input = 5, Component = 6,
             Button = 7, ProgressBar = 8, List = 9, Window = 10);

class PackageItem {
public:
    PackageItemType type = PackageItemType::Image;
    ObjectType objectType = ObjectType::Image;
    std::string id;
    std::string name;
    float width = 0, height = 0;
    /// Images: the atlas page, the region in its pixels (from the top left), the nine-slice grid.
    std::string atlas;
    Rect rect;
    std::optional<Rect> scale9Grid;
    bool tile = false;
    /// Components: the layout as the package holds it.
    Json description;

    std::shared_ptr<UIPackage> package() const { return owner_.lock(); }
    /// "ui://" + package id + item id.
    std::string url() const;
    /// The image's texture region, loading its atlas page on first use; none for other items.
    std::shared_ptr<TextureWrapper> texture();

private:
    friend class UIPackage;
    std::weak_ptr<UIPackage> owner_;
    std::shared_ptr<TextureWrapper> texture_;
};

class UIPackage : public std::enable_shared_from_this<UIPackage> {
public:
    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<PackageItem>>& items() const { return items_; }
    std::shared_ptr<PackageItem> GetItem(const std::string& itemId) const;
    std::shared_ptr<PackageItem> GetItemByName(const std::string& itemName) const;
    /// Builds an item of this package; logs an error naming the package and item and gives none
    /// for an unknown item or a broken description.
    std::shared_ptr<Object> CreateObject(const std::string& itemName);

    /// Adds the package in the two bundles, or gives the one already added under its id. A
    /// missing or broken description logs an error naming the bundle and gives none.
    static std::shared_ptr<UIPackage> AddPackage(const std::shared_ptr<AssetBundle>& description,
                                                 const std::shared_ptr<AssetBundle>& atlas);
    /// Adds the package whose source folder is `path` + ".ui", read as it stands (each image a
    /// texture of its own), or else whose bundles are the files `path` + "_fui" and `path` +
    /// "_atlas" (without leading bytes).
    static std::shared_ptr<UIPackage> AddPackage(const std::string& path);
    /// By id or by name; the package's loaded textures are let go.
    static void RemovePackage(const std::string& idOrName);
    static void RemoveAllPackages();
    static std::shared_ptr<UIPackage> GetById(const std::string& id);
    static std::shared_ptr<UIPackage> GetByName(const std::string& name);
    static std::vector<std::shared_ptr<UIPackage>> GetPackages();

    /// "ui://" + package id + item id of a named item, or the empty text.
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);
    /// The item of either kind of address, or none.
    static std::shared_ptr<PackageItem> GetItemByURL(const std::string& url);
    /// Turns a name address into an id address; other texts are given back as they are.
    static std::string NormalizeURL(const std::string& url);
    static std::shared_ptr<Object> CreateObject(const std::string& packageName, const std::string& itemName);
    static std::shared_ptr<Object> CreateObjectFromURL(const std::string& url);
    /// Builds the object in the next frame and hands it (or none) to the callback.
    static void CreateObjectAsync(const std::string& packageName, const std::string& itemName,
                                  const Delegate<void(std::shared_ptr<Object>)>& callback);

    /// Builds an item, children and controllers in place; throws DataError for a broken layout.
    std::shared_ptr<Object> Build(const std::shared_ptr<PackageItem>& item);

private:
    friend class PackageItem;
    static std::shared_ptr<UIPackage> Parse(const std::string& source, const Json& doc);
    static std::shared_ptr<UIPackage> AddSource(const std::string& folder);
    std::shared_ptr<Texture2D> AtlasPage(const std::string& page);
    void BuildChildren(Object& object, const PackageItem& item);
    std::shared_ptr<Object> BuildChild(const Json& child, const std::string& at);

    std::string id_;
    std::string name_;
    std::string source_;
    std::vector<std::shared_ptr<PackageItem>> items_;
    std::shared_ptr<AssetBundle> atlasBundle_;
    std::map<std::string, std::shared_ptr<Texture2D>> pages_;
};

}  // namespace Engine::UI
