#pragma once
/// Makes the objects of the UI: every loader through the loader creator, which a game may set to
/// a class of its own for the whole UI, and the items of packages through per-address creators.
#include <map>
#include <memory>
#include <string>

#include "core/delegate.h"
#include "engine/ui/package.h"

namespace Engine::UI {

class Component;
class Loader;
class Object;

class UIObjectFactory {
public:
    using ComponentCreator = Delegate<std::shared_ptr<Component>()>;
    using LoaderCreator = Delegate<std::shared_ptr<Loader>()>;

    /// Makes the item at `url` (either kind of address) with `creator` wherever a package builds it.
    static void SetPackageItemExtension(const std::string& url, ComponentCreator creator);
    static void SetLoaderExtension(LoaderCreator creator);
    template <class T>
    static void SetLoaderExtension() {
        SetLoaderExtension(LoaderCreator::From([] { return std::shared_ptr<Loader>(std::make_shared<T>()); }));
    }
    /// Forgets the item creators and the loader creator.
    static void Clear();

    static std::shared_ptr<Object> NewObject(ObjectType type);
    /// The item's creator when it has one, else an object of its type.
    static std::shared_ptr<Object> NewObject(const PackageItem& item);
    static std::shared_ptr<Loader> NewLoader();
    static bool HasLoaderExtension();
};

}  // namespace Engine::UI
