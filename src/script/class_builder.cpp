/*
 * Turns builder declarations into entries of a class's registry record. NewCallable copies the
 * type-erased thunks and takes over the bound function, and the Add functions file the result as
 * an overload, property, constructor or metamethod. Entries are appended, so overloads keep the
 * order in which they were declared.
 */
#include "script/class_builder.h"

namespace Engine::Script {

std::shared_ptr<Callable> Detail::NewCallable(std::string name, const Binding& binding) {
    const CallableKind& kind = *binding.kind;
    auto c = std::make_shared<Callable>();
    c->name = std::move(name);
    // The bound function sits in a temporary of the declaring expression, so it is taken over
    // here; kind.destroy releases it with the last reference.
    c->data = std::shared_ptr<void>(kind.take(binding.bound), kind.destroy);
    c->minArgs = kind.minArgs;
    c->maxArgs = kind.maxArgs;
    c->signature = kind.signature;
    c->raw = kind.raw;
    c->match = kind.match;
    c->byName = kind.byName;
    c->first = binding.first;
    return c;
}

namespace {

std::string MemberPath(const ClassInfo& info, std::string_view name) {
    std::string path;
    path.reserve(info.fullName.size() + 1 + name.size());
    path.append(info.fullName).append(".").append(name);
    return path;
}

Member& NewMember(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic) {
    Member m;
    m.name = name;
    m.kind = kind;
    m.isStatic = isStatic;
    info.members.push_back(std::move(m));
    // Points into a vector, so adding another member may invalidate it; use it at once.
    return info.members.back();
}

}  // namespace

// Static and instance methods of the same name stay separate members, each with its own overloads.
void Detail::AddOverload(ClassInfo& info, std::string_view name, bool isStatic, const Binding& binding) {
    auto callable = NewCallable(MemberPath(info, name), binding);
    for (auto& m : info.members) {
        if (m.name == name && m.isStatic == isStatic && m.kind == MemberKind::Method) {
            m.overloads.push_back(std::move(callable));
            return;
        }
    }
    NewMember(info, name, MemberKind::Method, isStatic).overloads.push_back(std::move(callable));
}

void Detail::AddProperty(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic,
                         const Binding& getter) {
    // Unlike a method, a repeated property name is not merged: it adds another member.
    auto get = NewCallable(MemberPath(info, name), getter);
    NewMember(info, name, kind, isStatic).getter = std::move(get);
}

void Detail::AddProperty(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic, const Binding& getter,
                         const Binding& setter) {
    auto get = NewCallable(MemberPath(info, name), getter);
    auto set = NewCallable(MemberPath(info, name), setter);
    Member& m = NewMember(info, name, kind, isStatic);
    m.getter = std::move(get);
    m.setter = std::move(set);
}

void Detail::AddConstructor(ClassInfo& info, const Binding& binding) {
    info.constructors.push_back(NewCallable(info.fullName, binding));
}

void Detail::AddMeta(ClassInfo& info, std::string_view name, const Binding& binding) {
    auto callable = NewCallable(MemberPath(info, name), binding);
    for (Member& m : info.metamethods) {
        if (m.name == name) {
            m.overloads.push_back(std::move(callable));
            return;
        }
    }
    Member m;
    m.name = name;
    m.overloads.push_back(std::move(callable));
    info.metamethods.push_back(std::move(m));
}

// Marks the last member in the list, so it must directly follow the declaration it belongs to. The
// kind is kept by address and must outlive the record, while access is copied because callers pass
// the address of a local.
void Detail::MarkSetting(ClassInfo& info, const SettingKind& kind, const void* access) {
    auto ops = std::make_shared<SettingOps>();
    ops->kind = &kind;
    ops->access = std::shared_ptr<void>(kind.copyAccess(access), kind.destroyAccess);
    info.members.back().serialized = true;
    info.members.back().setting = std::move(ops);
}

}  // namespace Engine::Script
