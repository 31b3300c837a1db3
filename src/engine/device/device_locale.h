#pragma once
/// The device language as a locale names it: the country and the ISO 639 language code that an
/// Android locale would report for each system language.
#include <string>

#include "engine/device/device.h"

namespace Engine {

std::string CountryOf(SystemLanguage language);
std::string LanguageCodeOf(SystemLanguage language);

}  // namespace Engine
