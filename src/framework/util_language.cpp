/*
 * Reports the device's system language as its enum name.
 */
#include "engine/device/device.h"
#include "framework/util.h"

namespace Korvane {

std::string Util::GetLocalLanguage() { return Engine::EnumName(Engine::Device::Info().systemLanguage); }

}  // namespace Korvane
