/*
 * Loads UI packages, keeps the list of those added, and builds objects from their items. A JSON
 * description, read from a bundle or from a source folder, goes through Parse, which checks it and
 * makes the items; the package is listed only once that succeeds. CreateObject finds an item and
 * hands it to Build, which makes the object through the factory and, for a component, recurses
 * through BuildChildren and BuildChild. Atlas pages and texture wrappers are made on first use and
 * then shared. Errors inside travel as exceptions; AddPackage, AddSource and CreateObject turn
 * them into a log line and a null result.
 */
#include "engine/ui/package.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/loop.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/component.h"
#include "engine/ui/image.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/text/strings_source.h"
#include "engine/ui/texture_wrapper.h"

namespace Engine::UI {

namespace {

// The packages in the order they were added. Ids are unique in it, because both places that append
// look the id up first; names may repeat, and a search by name then gives the earliest one added.
std::vector<std::shared_ptr<UIPackage>>& Packages() {
    static std::vector<std::shared_ptr<UIPackage>> packages;
    return packages;
}

constexpr std::string_view kScheme = "ui://";

// Matches the exact spelling, case included: "progressBar" is known, "progressbar" is not. The
// caller passes in `at` the full path of the value, so a message reads like
// "items[2].children[0].type: unknown object type 'foo'".
ObjectType ObjectTypeOf(const std::string& text, const std::string& at) {
    static const std::pair<const char*, ObjectType> types[] = {{"image", ObjectType::Image},
                                                               {"graph", ObjectType::Graph},
                                                               {"loader", ObjectType::Loader},
                                                               {"text", ObjectType::Text},
                                                               {"richtext", ObjectType::RichText},
                                                               {"input", ObjectType::Input},
                                                               {"component", ObjectType::Component},
                                                               {"button", ObjectType::Button},
                                                               {"progressBar", ObjectType::ProgressBar},
                                                               {"list", ObjectType::List},
                                                               {"window", ObjectType::Window}};
    for (const auto& [name, type] : types)
        if (text == name) return type;
    throw DataError(at + ": unknown object type '" + text + "'");
}

// Unlike ObjectTypeOf, this appends ".type" to the path itself, so callers pass the path of the
// relation. It is reached only while an object is being built, so a misspelt relation does not
// stop the package from loading.
RelationType RelationTypeOf(const std::string& text, const std::string& at) {
    static const std::pair<const char*, RelationType> types[] = {{"width", RelationType::Width},
                                                                 {"height", RelationType::Height},
                                                                 {"size", RelationType::Size},
                                                                 {"centerCenter", RelationType::CenterCenter},
                                                                 {"rightRight", RelationType::RightRight},
                                                                 {"middleMiddle", RelationType::MiddleMiddle},
                                                                 {"bottomBottom", RelationType::BottomBottom}};
    for (const auto& [name, type] : types)
        if (text == name) return type;
    throw DataError(at + ".type: unknown relation '" + text + "'");
}

// An absent rect is no error here and gives an empty result; the caller decides whether it may be
// missing. An image must have its "rect", while "scale9" is optional. Negative numbers are refused
// for the position as well as for the size.
std::optional<Rect> RectOf(const Json& v, const std::string& at) {
    if (v.IsNull()) return std::nullopt;
    if (!v.IsArray() || v.Size() != 4) throw DataError(at + ": expects [x, y, width, height]");
    for (size_t i = 0; i < 4; ++i)
        if (!v[i].IsNumber() || v[i].AsDouble() < 0) throw DataError(at + ": expects numbers of at least 0");
    // The index is spelt size_t{0} because a plain 0 is also a null pointer constant, and this
    // operator accepts text keys besides numbers.
    return Rect(static_cast<float>(v[size_t{0}].AsDouble()), static_cast<float>(v[1].AsDouble()),
                static_cast<float>(v[2].AsDouble()), static_cast<float>(v[3].AsDouble()));
}

// Checks the shape and type of each child at load time, so that a bad type rejects the package at
// once instead of failing at the first CreateObject. Sources, gears and relations are not looked
// at until the object is built.
void CheckChildren(const Json& children, const std::string& at) {
    if (children.IsNull()) return;
    if (!children.IsArray()) throw DataError(at + ": expects a list");
    for (size_t i = 0; i < children.Size(); ++i) {
        const std::string here = at + "[" + std::to_string(i) + "]";
        if (!children[i].IsObject()) throw DataError(here + ": expects an object");
        // Called for its exception alone; the type is looked up again in BuildChild.
        ObjectTypeOf(children[i]["type"].AsString(), here + ".type");
    }
}

}  // namespace

std::string PackageItem::url() const {
    auto p = package();
    return std::string(kScheme) + (p ? p->id() : std::string()) + id;
}

// Gives the same wrapper on each call once it is made, so objects built from one item share it.
// When the page is missing nothing is kept here, and the next call asks AtlasPage again, which
// answers from its own cache.
std::shared_ptr<TextureWrapper> PackageItem::texture() {
    if (type != PackageItemType::Image) return nullptr;
    if (!texture_) {
        auto p = package();
        auto page = p ? p->AtlasPage(atlas) : nullptr;
        if (!page) return nullptr;
        texture_ = std::make_shared<TextureWrapper>(page, rect);
    }
    return texture_;
}

// Builds a package without listing it. Any failure throws, and the half-filled package is dropped
// with the exception, so callers never see a partial one.
std::shared_ptr<UIPackage> UIPackage::Parse(const std::string& source, const Json& doc) {
    if (!doc["id"].IsString() || doc["id"].AsString().empty()) throw DataError("id: expects a text");
    if (!doc["name"].IsString() || doc["name"].AsString().empty()) throw DataError("name: expects a text");
    if (!doc["items"].IsArray()) throw DataError("items: expects a list");
    auto package = std::make_shared<UIPackage>();
    package->id_ = doc["id"].AsString();
    package->name_ = doc["name"].AsString();
    package->source_ = source;
    for (size_t i = 0; i < doc["items"].Size(); ++i) {
        const Json& d = doc["items"][i];
        const std::string at = "items[" + std::to_string(i) + "]";
        if (!d["name"].IsString()) throw DataError(at + ".name: expects a text");
        auto item = std::make_shared<PackageItem>();
        item->owner_ = package;
        // An item without an id of its own goes by its name, which then also becomes the last part
        // of its address.
        item->id = d["id"].AsString(d["name"].AsString());
        item->name = d["name"].AsString();
        const std::string type = d["type"].AsString();
        if (type == "image") {
            item->type = PackageItemType::Image;
            item->objectType = ObjectType::Image;
            item->atlas = d["atlas"].AsString();
            const auto rect = RectOf(d["rect"], at + ".rect");
            if (!rect || item->atlas.empty()) throw DataError(at + ": an image needs an atlas and a rect");
            item->rect = *rect;
            item->scale9Grid = RectOf(d["scale9"], at + ".scale9");
            item->tile = d["tile"].AsBool();
            // An image's size is that of its rect, so [10, 20, 64, 32] makes an item 64 wide and
            // 32 high.
            item->width = rect->width, item->height = rect->height;
        } else if (type == "component") {
            item->type = PackageItemType::Component;
            item->objectType = ObjectTypeOf(d["object"].AsString("component"), at + ".object");
            item->width = static_cast<float>(d["width"].AsDouble());
            item->height = static_cast<float>(d["height"].AsDouble());
            CheckChildren(d["children"], at + ".children");
            if (!d["controllers"].IsNull() && !d["controllers"].IsArray())
                throw DataError(at + ".controllers: expects a list");
            // Kept because the object is built later, and Build reads the children, controllers
            // and switches from it each time.
            item->description = d;
        } else {
            throw DataError(at + ".type: expects image or component");
        }
        package->items_.push_back(std::move(item));
    }
    return package;
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::shared_ptr<AssetBundle>& description,
                                                 const std::shared_ptr<AssetBundle>& atlas) {
    const std::string source = description ? description->Path() : std::string("(none)");
    try {
        if (!description) throw DataError("no description bundle");
        const auto bytes = description->ReadEntry("package", "uipackage");
        if (!bytes) throw DataError("no package description in it");
        auto package = Parse(source, Json::Parse(std::string(bytes->begin(), bytes->end())));
        // The id is known only after parsing. If a package with it is already listed, that one is
        // returned and the new one is discarded together with its atlas, so adding a package twice
        // is harmless to objects built from the first.
        if (auto existing = GetById(package->id_)) return existing;
        package->atlasBundle_ = atlas;
        Packages().push_back(package);
        return package;
    } catch (const std::exception& error) {
        Debug::LogError("UI package " + source + ": " + error.what());
        return nullptr;
    }
}

// Adds a package straight from a folder of loose files. It rewrites the parsed description in
// memory so that it looks like a packed one, then uses the same Parse as the bundles do.
std::shared_ptr<UIPackage> UIPackage::AddSource(const std::string& folder) {
    try {
        std::ifstream in(folder + "/package.json", std::ios::binary);
        Json doc = Json::Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        if (!doc["items"].IsArray()) throw DataError("items: expects a list");
        // Each image is a page of its own: the source has no atlas.
        std::map<std::string, std::shared_ptr<Texture2D>> pages;
        // The loop works on references into `doc`, so the atlas and rect set below are what Parse
        // reads afterwards.
        for (Json& d : doc.At("items").Items()) {
            // An image without a "file" is left as it is, and must then carry an atlas and a rect
            // of its own to get through Parse.
            if (d["type"].AsString() != "image" || !d["file"].IsString()) continue;
            const std::string file = d["file"].AsString();
            std::ifstream png(folder + "/" + file, std::ios::binary);
            auto texture = std::make_shared<Texture2D>(1, 1);
            texture->SetName(file);
            if (!png ||
                !texture->LoadImage(std::string(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>())))
                throw DataError(file + " is no PNG image");
            // The page name must equal the key used in `pages`, since AtlasPage looks the item's
            // atlas up there. The rect covers the whole picture: a PNG of 64 by 32 gives [0, 0,
            // 64, 32].
            d.Set("atlas", "file:" + file);
            Json rect = Json::MakeArray();
            for (const int32_t v : {0, 0, texture->width(), texture->height()})
                rect.Push(static_cast<int64_t>(v));
            d.Set("rect", std::move(rect));
            pages["file:" + file] = texture;
        }
        auto package = Parse(folder, doc);
        // Checked before the pages are handed over, so an already listed package keeps its own
        // textures and those just read are released.
        if (auto existing = GetById(package->id_)) return existing;
        package->pages_ = std::move(pages);
        Packages().push_back(package);
        return package;
    } catch (const std::exception& error) {
        Debug::LogError("UI package " + folder + ": " + error.what());
        return nullptr;
    }
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& path) {
    // A source folder beside the bundles takes precedence: for the path "ui/Main",
    // "ui/Main.ui/package.json" is tried before "ui/Main_fui" and "ui/Main_atlas".
    if (std::filesystem::is_regular_file(path + ".ui/package.json")) return AddSource(path + ".ui");
    auto description = AssetBundle::LoadFromFile(path + "_fui");
    auto atlas = AssetBundle::LoadFromFile(path + "_atlas");
    // Only the description is required. Without an atlas the package is still added, and each
    // missing page is reported when an image first needs it. Testing here lets the message give
    // the path, which the overload below does not know.
    if (!description) {
        Debug::LogError("UI package " + path + ": no description bundle");
        return nullptr;
    }
    return AddPackage(description, atlas);
}

// Removes the first package whose id or name matches, and does nothing when there is none.
void UIPackage::RemovePackage(const std::string& idOrName) {
    auto& packages = Packages();
    for (auto it = packages.begin(); it != packages.end(); ++it) {
        if ((*it)->id_ != idOrName && (*it)->name_ != idOrName) continue;
        // Reads the field rather than calling texture(), which would load pages only to dispose of
        // them.
        for (const auto& item : (*it)->items_)
            if (item->texture_) item->texture_->Dispose();
        (*it)->pages_.clear();
        // `idOrName` may refer to the id stored inside this very package, as it does when
        // RemoveAllPackages calls, so it must not be read after the erase. The iterator is invalid
        // from here on too, hence the return.
        packages.erase(it);
        return;
    }
}

// Each round removes one package, since the last one at least matches its own id, so the loop
// comes to an end.
void UIPackage::RemoveAllPackages() {
    while (!Packages().empty())
        RemovePackage(Packages().back()->id_);
}

std::shared_ptr<UIPackage> UIPackage::GetById(const std::string& id) {
    for (const auto& p : Packages())
        if (p->id_ == id) return p;
    return nullptr;
}

std::shared_ptr<UIPackage> UIPackage::GetByName(const std::string& name) {
    for (const auto& p : Packages())
        if (p->name_ == name) return p;
    return nullptr;
}

// Returns a copy of the list, so a caller may add or remove packages while walking through it.
std::vector<std::shared_ptr<UIPackage>> UIPackage::GetPackages() { return Packages(); }

std::shared_ptr<PackageItem> UIPackage::GetItem(const std::string& itemId) const {
    for (const auto& item : items_)
        if (item->id == itemId) return item;
    return nullptr;
}

std::shared_ptr<PackageItem> UIPackage::GetItemByName(const std::string& itemName) const {
    for (const auto& item : items_)
        if (item->name == itemName) return item;
    return nullptr;
}

// Gives an empty string when the package is not added or has no such item.
std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
    auto p = GetByName(packageName);
    auto item = p ? p->GetItemByName(itemName) : nullptr;
    return item ? item->url() : std::string();
}

// Accepts both forms of address. With a slash after the scheme, the text before the first slash is
// a package name and the rest an item name; without one, it is a package id directly followed by
// an item id.
std::shared_ptr<PackageItem> UIPackage::GetItemByURL(const std::string& url) {
    if (!url.starts_with(kScheme)) return nullptr;
    const std::string rest = url.substr(kScheme.size());
    if (const size_t slash = rest.find('/'); slash != std::string::npos) {
        auto p = GetByName(rest.substr(0, slash));
        return p ? p->GetItemByName(rest.substr(slash + 1)) : nullptr;
    }
    for (const auto& p : Packages()) {
        if (rest.starts_with(p->id_))
            if (auto item = p->GetItem(rest.substr(p->id_.size()))) return item;
    }
    return nullptr;
}

std::string UIPackage::NormalizeURL(const std::string& url) {
    // The search starts behind the scheme, whose own slashes would otherwise match.
    if (url.find('/', kScheme.size()) == std::string::npos) return url;
    auto item = GetItemByURL(url);
    return item ? item->url() : url;
}

std::shared_ptr<Object> UIPackage::CreateObject(const std::string& itemName) {
    auto item = GetItemByName(itemName);
    if (!item) {
        Debug::LogError("UI package " + name_ + ": no item '" + itemName + "'");
        return nullptr;
    }
    // Covers the whole tree: nested items are built through Build and not through this method, so
    // one bad child anywhere inside makes the entire object fail, with one message naming the
    // outermost item.
    try {
        return Build(item);
    } catch (const std::exception& error) {
        Debug::LogError("UI package " + name_ + ", item " + itemName + ": " + error.what());
        return nullptr;
    }
}

std::shared_ptr<Object> UIPackage::CreateObject(const std::string& packageName, const std::string& itemName) {
    auto p = GetByName(packageName);
    if (!p) {
        Debug::LogError("UI package " + packageName + " is not added (item '" + itemName + "')");
        return nullptr;
    }
    return p->CreateObject(itemName);
}

std::shared_ptr<Object> UIPackage::CreateObjectFromURL(const std::string& url) {
    auto item = GetItemByURL(url);
    if (!item) {
        Debug::LogError("UI package item " + url + " is not found");
        return nullptr;
    }
    return item->package()->CreateObject(item->name);
}

void UIPackage::CreateObjectAsync(const std::string& packageName, const std::string& itemName,
                                  const Delegate<void(std::shared_ptr<Object>)>& callback) {
    // The names and the callback are captured by value, as the caller's references may be gone
    // when the job runs. The package is looked up only then, and the callback receives null if
    // building fails.
    Loop::Main().Post([packageName, itemName, callback] { callback(CreateObject(packageName, itemName)); });
}

// Finds a page among those already loaded, else reads it from the atlas bundle. Packages from a
// source folder have their pages filled in beforehand.
std::shared_ptr<Texture2D> UIPackage::AtlasPage(const std::string& page) {
    if (auto it = pages_.find(page); it != pages_.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    const auto bytes = atlasBundle_ ? atlasBundle_->ReadEntry(page, "texture") : std::nullopt;
    if (!bytes) {
        Debug::LogError("UI package " + name_ + ": no atlas page '" + page + "'");
    } else {
        texture = std::make_shared<Texture2D>(1, 1);
        texture->SetName(name_ + "/" + page);
        if (!texture->LoadImage(std::string(bytes->begin(), bytes->end()))) texture.reset();
    }
    // A null result is stored as well, so a page that is missing or cannot be decoded is not read
    // again and a missing one is logged once.
    pages_[page] = texture;
    return texture;
}

// Makes the object for an item of this package and throws when it cannot. It does not apply the
// settings of a particular use of the item; BuildChild does that afterwards.
std::shared_ptr<Object> UIPackage::Build(const std::shared_ptr<PackageItem>& item) {
    std::shared_ptr<Object> object = UIObjectFactory::NewObject(*item);
    if (!object) throw DataError("no object can be made for it");
    object->item_ = item;
    object->name = item->name;
    if (SceneObject* node = object->sceneObject()) node->SetName(item->name);
    if (item->type == PackageItemType::Image) {
        auto image = std::dynamic_pointer_cast<Image>(object);
        if (!image) throw DataError("an image item builds an image");
        image->SetTexture(item->texture());
        image->SetScale9Grid(item->scale9Grid);
        image->SetTile(item->tile);
        image->SetSize(item->width, item->height);
        return object;
    }
    auto component = std::dynamic_pointer_cast<Component>(object);
    // A component item's "object" may name any type in the table, so one that is not a Component
    // gets through Parse and is stopped here.
    if (!component) throw DataError("a component item builds a component");
    const Json& d = item->description;
    component->SetSize(item->width, item->height);
    // The current value serves as the default, so what a component's own class has chosen stands
    // unless the description says otherwise.
    component->clipChildren = d["clipChildren"].AsBool(component->clipChildren);
    component->opaque = d["opaque"].AsBool(component->opaque);
    // Controllers come before the children, whose gears and buttons refer to them by name. The
    // pages are added before one of them is selected.
    for (size_t i = 0; i < d["controllers"].Size(); ++i) {
        const Json& c = d["controllers"][i];
        auto controller = component->AddController(c["name"].AsString());
        for (size_t p = 0; p < c["pages"].Size(); ++p)
            controller->AddPage(c["pages"][p].AsString());
        controller->SetSelectedIndex(static_cast<int32_t>(c["selected"].AsInt(0)));
    }
    BuildChildren(*component, *item);
    // Both hooks run when controllers, children and relations are in place. For a nested item that
    // is before it has joined its parent and before its own Setup.
    component->SetupItem(d);
    component->OnConstructed();
    return object;
}

// The object must be a Component, because the cast is unchecked; Build has made sure of it before
// calling.
void UIPackage::BuildChildren(Object& object, const PackageItem& item) {
    auto& component = static_cast<Component&>(object);
    const Json& children = item.description["children"];
    for (size_t i = 0; i < children.Size(); ++i) {
        const Json& c = children[i];
        auto child = BuildChild(c, "children[" + std::to_string(i) + "]");
        // A translated text is looked up by package name, item id and child id. It is applied
        // after BuildChild has run Setup, so it replaces the text from the description; without an
        // entry that text stays.
        if (const auto& strings = StringsSource::Current(); strings && c["id"].IsString()) {
            if (auto text = strings->Get(name_, item.id, c["id"].AsString())) child->SetText(*text);
        }
        component.AddChild(child);
        if (const Json& gear = c["gear"]; gear.IsObject()) {
            std::vector<std::string> pages;
            for (size_t p = 0; p < gear["pages"].Size(); ++p)
                pages.push_back(gear["pages"][p].AsString());
            component.ShowOnPages(child, gear["controller"].AsString(), std::move(pages));
        }
        if (auto button = std::dynamic_pointer_cast<Button>(child); button && c["relatedController"].IsString()) {
            auto controller = component.GetController(c["relatedController"].AsString());
            if (!controller)
                throw DataError("children[" + std::to_string(i) + "].relatedController: no controller '" +
                                c["relatedController"].AsString() + "'");
            button->SetRelatedController(controller, c["relatedPage"].AsString());
        }
    }
    // Relations last: their targets may be later siblings.
    for (size_t i = 0; i < children.Size(); ++i) {
        const Json& relations = children[i]["relations"];
        for (size_t r = 0; r < relations.Size(); ++r) {
            const std::string at = "children[" + std::to_string(i) + "].relations[" + std::to_string(r) + "]";
            const std::string target = relations[r]["target"].AsString();
            // An empty target means the component itself.
            auto to = target.empty() ? component.shared_from_this() : component.GetChild(target);
            if (!to) throw DataError(at + ".target: no child '" + target + "'");
            // Counts on child i having been made from entry i, so the loop above must add one
            // child for each entry and skip none.
            component.GetChildAt(static_cast<int32_t>(i))
                ->AddRelation(to, RelationTypeOf(relations[r]["type"].AsString(), at));
        }
    }
}

// Makes one child, either from a package item named by "src" or as a bare object of its type. With
// a "src" the type must still be a known one, but the item decides what is built.
std::shared_ptr<Object> UIPackage::BuildChild(const Json& c, const std::string& at) {
    const ObjectType type = ObjectTypeOf(c["type"].AsString(), at + ".type");
    std::shared_ptr<Object> child;
    if (c.Contains("src")) {
        // Another package is found by name and only at this moment, so it has to be added before
        // the object is built, not before this package is loaded.
        auto owner = c.Contains("pkg") ? GetByName(c["pkg"].AsString()) : shared_from_this();
        if (!owner) throw DataError(at + ".pkg: package " + c["pkg"].AsString() + " is not added");
        const std::string src = c["src"].AsString();
        // An id takes precedence over a name when "src" could be either.
        auto item = owner->GetItem(src);
        if (!item) item = owner->GetItemByName(src);
        if (!item) throw DataError(at + ".src: no item '" + src + "' in " + owner->name_);
        child = owner->Build(item);
    } else {
        child = UIObjectFactory::NewObject(type);
        if (!child) throw DataError(at + ": no object can be made for it");
    }
    // Runs after the item is built, so the position, size and switches given for this child
    // override what the item itself set.
    child->Setup(c);
    if (SceneObject* node = child->sceneObject(); node && !child->name.empty()) node->SetName(child->name);
    return child;
}

}  // namespace Engine::UI
