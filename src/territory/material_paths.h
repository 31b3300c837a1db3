#pragma once
/// The material paths a territory renderer records per outline or fill type, and the errors it
/// logs for a type without one.
#include <map>
#include <string>

#include "core/enum.h"
#include "framework/kv_log.h"

namespace Korvane::Territory {

inline constexpr const char* kNoLinePath = "找不到lineType=={0}的领土线材质球路径配置";
inline constexpr const char* kNoPlacePath = "找不到placeType=={0}的领土线材质球路径配置";

/// The recorded path, or the empty text with `missing` logged.
template <class Key>
std::string PathOf(const std::map<Key, std::string>& paths, Key key, const char* missing) {
    const auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    KVDebug::KVLog::Error(missing, {Engine::EnumName(key)});
    return {};
}

}  // namespace Korvane::Territory
