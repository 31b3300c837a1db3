#pragma once
/// Reads the source forms of clips ("animclip") and animator controllers ("animcontroller"),
/// JSON documents described in the content guide, and registers their loaders. Bad documents
/// throw FormatError naming what is wrong; the asset layer logs it and loads none.
#include <memory>
#include <string_view>

namespace Engine {

class AnimationClip;
class AnimatorController;
struct AssetLoadContext;

std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view text, const AssetLoadContext& context);
std::shared_ptr<AnimatorController> ReadAnimatorController(std::string_view text, const AssetLoadContext& context);

/// Registers the loaders of the animation assets, once.
void RegisterAnimationLoaders();

}  // namespace Engine
