#include "script/class_builder.h"

namespace Engine::Script {

std::shared_ptr<void> Detail::Keep(void* bound, void (*destroy)(void*)) {
    return std::shared_ptr<void>(bound, destroy);
}

std::shared_ptr<Callable> Detail::NewCallable(std::string name, std::shared_ptr<void> data, int minArgs, int maxArgs,
                                              const std::type_info* signature, Callable::Raw raw,
                                              Callable::Match match) {
    auto c = std::make_shared<Callable>();
    c->name = std::move(name);
    c->data = std::move(data);
    c->minArgs = minArgs;
    c->maxArgs = maxArgs;
    c->signature = signature;
    c->raw = raw;
    c->match = match;
    return c;
}

std::string Detail::MemberPath(const ClassInfo& info, std::string_view name) {
    std::string path;
    path.reserve(info.fullName.size() + 1 + name.size());
    path.append(info.fullName).append(".").append(name);
    return path;
}

Member& Detail::NewMember(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic) {
    Member m;
    m.name = name;
    m.kind = kind;
    m.isStatic = isStatic;
    info.members.push_back(std::move(m));
    return info.members.back();
}

void Detail::AddOverload(ClassInfo& info, std::string_view name, bool isStatic, std::shared_ptr<Callable> callable) {
    for (auto& m : info.members) {
        if (m.name == name && m.isStatic == isStatic && m.kind == MemberKind::Method) {
            m.overloads.push_back(std::move(callable));
            return;
        }
    }
    NewMember(info, name, MemberKind::Method, isStatic).overloads.push_back(std::move(callable));
}

void Detail::AddMeta(ClassInfo& info, std::string_view name, std::shared_ptr<Callable> callable) {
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

void Detail::MarkSetting(ClassInfo& info, SettingOps ops) {
    info.members.back().serialized = true;
    info.members.back().setting = std::make_shared<const SettingOps>(std::move(ops));
}

}  // namespace Engine::Script
