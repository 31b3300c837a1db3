#pragma once
/// Settings that refer to scene objects, components and assets. In a template or scene such a
/// setting is written {"ref": "<id>"} (an object or component of the same tree, by its "id") or
/// {"asset": "<path>", "type": "<tag>"}; copying a tree points references into the copy.
/// Include this header in a bindings file that declares such settings.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/handle.h"
#include "engine/assets/asset.h"
#include "script/setting.h"

namespace Engine {

/// What reading and copying references need: the template loader and instantiation give it.
class ReferenceContext : public Script::SettingContext {
public:
    /// The object or component with that id in the tree being read, or none.
    virtual Handled* FindObject(std::string_view id) const = 0;
    virtual std::shared_ptr<Asset> FindAsset(std::string_view path, std::string_view type) const = 0;
    /// The copy of an object of the tree being copied, or the object itself when it lies outside.
    virtual Handled* Remap(Handled* original) const = 0;

    static const ReferenceContext& Of(const Script::SettingContext& context) {
        auto* references = dynamic_cast<const ReferenceContext*>(&context);
        if (!references) throw InvalidOperationError("references are read only from templates and scenes");
        return *references;
    }
};

}  // namespace Engine

namespace Engine::Script {

template <class T>
requires std::is_base_of_v<Handled, T>
struct SettingValue<Ref<T>> {
    static void Read(Ref<T>& out, const Json& v, const SettingContext& context) {
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        if (!v["ref"].IsString()) throw FormatError("expects {\"ref\": id} or null");
        const std::string& id = v["ref"].AsString();
        T* target = dynamic_cast<T*>(ReferenceContext::Of(context).FindObject(id));
        if (!target) throw FormatError("no object or component of the right type has the id '" + id + "'");
        out = target;
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const SettingContext& context) {
        to = dynamic_cast<T*>(ReferenceContext::Of(context).Remap(from.Get()));
    }
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct SettingValue<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& out, const Json& v, const SettingContext& context) {
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        if (!v["asset"].IsString()) throw FormatError("expects {\"asset\": path} or null");
        out = std::dynamic_pointer_cast<T>(
            ReferenceContext::Of(context).FindAsset(v["asset"].AsString(), v["type"].AsString()));
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const SettingContext&) { to = from; }
};

}  // namespace Engine::Script
