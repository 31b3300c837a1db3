#pragma once
/// Bakes the small GPU-skinned model of the sample and the tests: a soldier of two bones (a body
/// and an arm on top of it), with an idle loop, an attack played once, a walk with root motion,
/// and a pose of one frame. It gives the content's files: the baked animation (".ossivar"), the
/// skinned mesh (".mesh"), the raw bone texture (".bytes"), the skinning shader, a material and
/// a template of a unit that plays the model.
#include <filesystem>
#include <string>
#include <vector>

namespace Korvane::Bake {

struct BakedFile {
    std::string name;  // entry name, without extension
    std::string type;  // asset type tag
    std::string extension;
    std::string bytes;
};

/// Sizes and poses the tests check the drawing against.
struct SoldierLayout {
    static constexpr float kBodyHeight = 1;  // the body spans y 0..1, the arm y 1..2 at rest
    static constexpr float kHalfWidth = 0.25f;
    static constexpr float kAttackTurn = -90;  // degrees about z at the attack's end: the arm points along +x
    static constexpr float kWalkSpeed = 1;     // world units a second along the unit's forward axis
    static constexpr int32_t kTextureWidth = 64;
    static constexpr int32_t kTextureHeight = 8;
};

/// The model's files; `name` prefixes the entry names, `guid` identifies the baked animation.
std::vector<BakedFile> BakeSoldier(const std::string& name = "soldier", const std::string& guid = "soldier-guid");

/// Writes the files into a folder as `<name><extension>`.
void WriteFiles(const std::vector<BakedFile>& files, const std::filesystem::path& folder);

/// A 16-bit IEEE float, rounded to nearest.
uint16_t FloatToHalf(float value);

}  // namespace Korvane::Bake
