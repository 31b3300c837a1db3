#pragma once
/// Reads the baked animation of a GPU-skinned model ("ossivaranim", a JSON document described in
/// the content guide) and registers its loader. A document that breaks a rule throws FormatError
/// naming what is wrong; the asset layer logs it and loads none. Whether the frames fit the bones
/// and the texture is checked when a unit registers the animation, not here.
#include <memory>
#include <string_view>

namespace Engine {
struct AssetLoadContext;
}

namespace Korvane {

class OssivarAnimation;

std::shared_ptr<OssivarAnimation> ReadOssivarAnimation(std::string_view text, const Engine::AssetLoadContext& context);

/// Registers the loader under "ossivaranim" and the extension ".ossivar", once.
void RegisterOssivarLoader();

}  // namespace Korvane
