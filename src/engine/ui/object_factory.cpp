/*
 * Turns an object type or a package item into a new UI object, and keeps the creators a game has
 * set in one process-wide store. A component item first tries the creators registered for its
 * addresses, then falls back to the plain class of its type. Loaders take the same route whether
 * asked for directly or by type: NewLoader consults the loader creator and otherwise makes a
 * Loader.
 */
#include "engine/ui/object_factory.h"

#include "engine/ui/button.h"
#include "engine/ui/graph.h"
#include "engine/ui/image.h"
#include "engine/ui/list.h"
#include "engine/ui/loader.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text_objects.h"
#include "engine/ui/window.h"

namespace Engine::UI {

namespace {

struct Creators {
    std::map<std::string, UIObjectFactory::ComponentCreator> items;
    UIObjectFactory::LoaderCreator loader;
};

Creators& TheCreators() {
    static Creators creators;
    return creators;
}

}  // namespace

// A later call for the same address replaces the earlier creator. An empty creator is passed over
// when the item is made, so setting one brings back the default class.
void UIObjectFactory::SetPackageItemExtension(const std::string& url, ComponentCreator creator) {
    TheCreators().items[url] = std::move(creator);
}

void UIObjectFactory::SetLoaderExtension(LoaderCreator creator) { TheCreators().loader = std::move(creator); }

bool UIObjectFactory::HasLoaderExtension() { return static_cast<bool>(TheCreators().loader); }

void UIObjectFactory::Clear() {
    TheCreators().items.clear();
    TheCreators().loader = nullptr;
}

std::shared_ptr<Loader> UIObjectFactory::NewLoader() {
    if (const auto& creator = TheCreators().loader) {
        // A creator that returns null does not fail the request; the plain Loader below is made
        // instead.
        if (auto loader = creator()) return loader;
    }
    return std::make_shared<Loader>();
}

std::shared_ptr<Object> UIObjectFactory::NewObject(ObjectType type) {
    switch (type) {
        case ObjectType::Image:
            return std::make_shared<Image>();
        case ObjectType::Graph:
            return std::make_shared<Graph>();
        case ObjectType::Loader:
            return NewLoader();
        case ObjectType::Component:
            return std::make_shared<Component>();
        case ObjectType::Button:
            return std::make_shared<Button>();
        case ObjectType::ProgressBar:
            return std::make_shared<ProgressBar>();
        case ObjectType::List:
            return std::make_shared<List>();
        case ObjectType::Window:
            return std::make_shared<Window>();
        // Text, RichText and Input end up here.
        default:
            return NewTextObject(type);
    }
}

std::shared_ptr<Object> UIObjectFactory::NewObject(const PackageItem& item) {
    if (item.type == PackageItemType::Component) {
        const auto& items = TheCreators().items;
        // Creators are matched by exact text, so both spellings of the address are tried. The id
        // form goes first and wins when both have a creator.
        std::vector<std::string> urls = {item.url()};
        if (auto p = item.package()) urls.push_back("ui://" + p->name() + "/" + item.name);
        for (const std::string& url : urls) {
            auto it = items.find(url);
            if (it == items.end() || !it->second) continue;
            if (auto made = it->second()) return made;
        }
    }
    return NewObject(item.objectType);
}

}  // namespace Engine::UI
