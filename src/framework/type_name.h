#pragma once
/// The names the host gives C++ types in object names and messages: the full demangled name with
/// every "::" turned into ".", so that `Korvane::UnionLand3::LineMgr` reads "Korvane.UnionLand3.LineMgr".
#include <string>
#include <typeinfo>

namespace Korvane {

std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string DottedTypeName() {
    return DottedTypeName(typeid(T));
}

}  // namespace Korvane
