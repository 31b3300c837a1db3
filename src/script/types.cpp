/*
 * Registers host classes and enumerations and answers lookups by full name, C++ type and
 * namespace. AddClass and AddEnum keep each description in a unique_ptr, while the maps and
 * ancestor lists hold plain pointers to it, so those pointers stay good when the vectors grow. A
 * base has to be added before its derived classes, because its ancestors and offsets are copied at
 * that moment.
 */
#include "script/types.h"

#include <algorithm>

#include "core/error.h"

namespace Engine::Script {

Types& Types::Global() {
    static Types types;
    return types;
}

// Searches from this class towards the root, so a derived method is found before a base one of the
// same name. Overloads without `byName` are passed over, and the search then goes on into the
// base. The declaring class is returned too, because `byName` expects an object pointer already
// upcast to it.
std::pair<const Callable*, const ClassInfo*> ClassInfo::FindCallableByName(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const Member& m : c->members) {
            if (m.isStatic || m.kind != MemberKind::Method || m.name != name) continue;
            for (const auto& overload : m.overloads) {
                if (overload->byName) return {overload.get(), c};
            }
        }
    }
    return {nullptr, nullptr};
}

ClassInfo& Types::AddClass(std::string_view fullName, const std::type_info& type, HoldKind hold, const ClassInfo* base,
                           std::ptrdiff_t baseOffset) {
    const std::string name(fullName);
    // Both duplicate checks run before anything is stored, so a refused declaration leaves the
    // registry unchanged.
    if (byName_.contains(name)) throw InvalidOperationError("The class " + name + " is declared twice.");
    if (byType_.contains(std::type_index(type))) {
        throw InvalidOperationError("The host type of " + name + " is declared twice.");
    }
    auto info = std::make_unique<ClassInfo>();
    info->fullName = name;
    const size_t dot = name.rfind('.');
    info->shortName = dot == std::string::npos ? name : name.substr(dot + 1);
    info->type = &type;
    info->id = static_cast<int>(classes_.size());
    info->hold = hold;
    info->base = base;
    if (base) {
        info->depth = base->depth + 1;
        info->ancestors = base->ancestors;
        // With base offsets {8, 0} and a baseOffset of 16 the loop gives {24, 16}; the 0 appended
        // below for the class itself makes {24, 16, 0}.
        info->offsets.clear();
        // An offset to an ancestor is this class's offset to its base plus the base's own.
        for (const std::ptrdiff_t o : base->offsets)
            info->offsets.push_back(baseOffset + o);
        // A base held by handle overrides the `hold` that the caller passed.
        if (base->hold == HoldKind::Handle) info->hold = HoldKind::Handle;
    }
    info->ancestors.push_back(info.get());
    info->offsets.push_back(0);
    ClassInfo& ref = *info;
    byName_.emplace(name, info.get());
    byType_.emplace(std::type_index(type), info.get());
    // "A.B.C" counts "A" and "A.B", but not the full name.
    for (size_t at = name.find('.'); at != std::string::npos; at = name.find('.', at + 1)) {
        ++namespaces_[name.substr(0, at)];
    }
    classes_.push_back(std::move(info));
    return ref;
}

void Types::AddEnum(std::string_view fullName, const EnumTable* table, const std::type_info& type) {
    const std::string name(fullName);
    if (enumsByName_.contains(name)) throw InvalidOperationError("The enumeration " + name + " is declared twice.");
    auto info = std::make_unique<EnumInfo>();
    info->fullName = name;
    info->table = table;
    info->type = &type;
    enumsByName_.emplace(name, info.get());
    // Enumerations count too, so a namespace that holds nothing else is still found by
    // IsNamespace.
    for (size_t at = name.find('.'); at != std::string::npos; at = name.find('.', at + 1)) {
        ++namespaces_[name.substr(0, at)];
    }
    enums_.push_back(std::move(info));
}

const ClassInfo* Types::Find(std::string_view fullName) const {
    const auto it = byName_.find(std::string(fullName));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Types::Find(const std::type_info& type) const {
    const auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Types::FindEnum(std::string_view fullName) const {
    const auto it = enumsByName_.find(std::string(fullName));
    return it == enumsByName_.end() ? nullptr : it->second;
}

bool Types::IsNamespace(std::string_view fullName) const { return namespaces_.contains(std::string(fullName)); }

std::vector<std::string> Types::Roots() const {
    std::vector<std::string> roots;
    for (const auto& [name, count] : namespaces_) {
        if (name.find('.') == std::string::npos) roots.push_back(name);
    }
    // The map has no defined order; sorting makes the result repeatable.
    std::sort(roots.begin(), roots.end());
    return roots;
}

}  // namespace Engine::Script
