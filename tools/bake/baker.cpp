/*
 * Builds a two-bone soldier entirely in code and packs it as JSON assets, a raw bone texture and a
 * shader. Clips supplies poses as functions of time; Animation samples them at 30 frames a second
 * and writes each skinning matrix twice, as JSON numbers and as half floats in the texture. Mesh
 * and Bones use the same Bindposes, which keeps vertices and animation in one rest pose.
 * BakeSoldier gathers the results under names that Unit and the material refer to, and WriteFiles
 * puts them on disk.
 */
#include "baker.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "core/json.h"
#include "core/math/matrix.h"
#include "skinning_shader.h"

namespace Korvane::Bake {

namespace {

using Engine::Json;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using L = SoldierLayout;

constexpr int32_t kFps = 30;
constexpr int32_t kBones = 2;
constexpr float kPi = 3.14159265358979f;

/// The bones' world placements at a time of a clip: the body (root) and the arm on top of it.
using Pose = std::function<std::array<Matrix4x4, kBones>(float t)>;

// Read from right to left: the arm turns about its own origin, is lifted to the top of the body,
// and then follows the root. The joint thus stays at y 1 whatever the angle.
Matrix4x4 ArmAt(const Matrix4x4& root, float degrees) {
    return root * Matrix4x4::Translate(Vector3(0, L::kBodyHeight, 0)) *
           Matrix4x4::Rotate(Quaternion::Euler(0, 0, degrees));
}

// These are the inverses of the bones' rest placements, so a bone at rest gives the identity: up
// by 1 times down by 1 leaves the arm's vertices where the mesh has them.
std::array<Matrix4x4, kBones> Bindposes() {
    return {Matrix4x4(), Matrix4x4::Translate(Vector3(0, -L::kBodyHeight, 0))};
}

struct ClipPlan {
    std::string name;
    float length;
    bool loop;
    bool rootMotion;
    bool compact;  // frames written in the compact form
    Pose pose;
    // Pairs of a frame number and an event id, written in that order.
    std::vector<std::array<int32_t, 2>> events;
};

// The order of the clips is part of the result: it sets their indices and where each begins in the
// texture. The unit plays index 0 by default, which is idle.
std::vector<ClipPlan> Clips() {
    return {
        {"idle",
         1,
         true,
         false,
         false,
         [](float t) {
             // One full sine period fits the clip's second, so the first and last poses agree and
             // the loop has no jump. The arm swings by up to 20 degrees each way.
             return std::array{Matrix4x4(), ArmAt(Matrix4x4(), 20 * std::sin(2 * kPi * t))};
         },
         {}},
        {"attack",
         0.5f,
         false,
         false,
         false,
         [](float t) {
             // The turn grows evenly with time and reaches its full value at 0.5 s, which is frame
             // 15, the last one sampled.
             return std::array{Matrix4x4(), ArmAt(Matrix4x4(), L::kAttackTurn * t / 0.5f)};
         },
         {{5, 7}}},
        {"walk",
         1,
         true,
         true,
         false,
         [](float t) {
             // The walk is in the root's matrix, and the arm is built on that root so that it
             // moves along.
             const Matrix4x4 root = Matrix4x4::Translate(Vector3(0, 0, L::kWalkSpeed * t));
             return std::array{root, ArmAt(root, 0)};
         },
         {}},
        // A clip of one frame: the arm held up and to the left.
        {"pose",
         0,
         false,
         false,
         true,
         [](float) {
             return std::array{Matrix4x4(), ArmAt(Matrix4x4(), 90)};
         },
         {}},
    };
}

Json Numbers(const Matrix4x4& m) {
    Json out = Json::MakeArray();
    for (int i = 0; i < 16; ++i)
        out.Push(Json(m[i]));
    return out;
}

Json Floats(std::initializer_list<float> values) {
    Json out = Json::MakeArray();
    for (float v : values)
        out.Push(Json(v));
    return out;
}

// Writes the top three rows; the fourth of such a placement is always 0, 0, 0, 1 and can be left
// out. A row is four halves of two bytes, low byte first, so it fills one 8-byte pixel and a bone
// takes three.
void AppendHalves(std::string& bytes, const Matrix4x4& m) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const uint16_t h = FloatToHalf(m(row, column));
            bytes.push_back(static_cast<char>(h & 0xFF));
            bytes.push_back(static_cast<char>(h >> 8));
        }
    }
}

Json Frame(const ClipPlan& clip, const std::array<Matrix4x4, kBones>& skin) {
    Json frame = Json::MakeObject();
    Json matrices = Json::MakeArray();
    for (const Matrix4x4& m : skin)
        matrices.Push(Numbers(m));
    // The compact form names the bone of each matrix in a parallel index list. Both bones are
    // listed here, so it holds the same matrices as the full form.
    if (clip.compact) {
        frame.Set("smallMatrices", std::move(matrices));
        Json indexes = Json::MakeArray();
        for (int32_t b = 0; b < kBones; ++b)
            indexes.Push(Json(b));
        frame.Set("smallMatricesIndex", std::move(indexes));
    } else {
        frame.Set("matrices", std::move(matrices));
    }
    if (clip.rootMotion) {
        // Every frame moves the root one step along the unit's forward axis.
        frame.Set("rootMotionDeltaPositionQ", Floats({0, 0, 0, 1}));
        frame.Set("rootMotionDeltaPositionL", Json(L::kWalkSpeed / kFps));
        // The identity quaternion: the walk never turns the unit.
        frame.Set("rootMotionDeltaRotation", Floats({0, 0, 0, 1}));
    }
    return frame;
}

Json Bones() {
    const auto bindposes = Bindposes();
    Json bones = Json::MakeArray();
    const char* names[kBones] = {"Body", "Arm"};
    for (int32_t b = 0; b < kBones; ++b) {
        Json bone = Json::MakeObject();
        bone.Set("name", Json(names[b]));
        bone.Set("guid", Json(std::string(names[b]) + "-guid"));
        bone.Set("bindpose", Numbers(bindposes[static_cast<size_t>(b)]));
        // The bones form a plain chain, so the parent is the previous index, with -1 for the body,
        // and the only child is the next one. A branching skeleton would need real links here and
        // in the children below.
        bone.Set("parentBoneIndex", Json(b - 1));
        Json children = Json::MakeArray();
        if (b + 1 < kBones) children.Push(Json(b + 1));
        bone.Set("childrenBonesIndices", std::move(children));
        // Only the arm is marked as exposed.
        bone.Set("isExposed", Json(b == 1));
        bones.Push(std::move(bone));
    }
    return bones;
}

/// The animation document and the bone texture's bytes.
std::pair<Json, std::string> Animation(const std::string& guid) {
    const auto bindposes = Bindposes();
    std::string texture;
    Json clips = Json::MakeArray();
    // Running pixel position, shared by all the clips. It must advance in step with the bytes
    // appended to the texture.
    int32_t pixel = 0;
    for (const ClipPlan& plan : Clips()) {
        Json clip = Json::MakeObject();
        clip.Set("name", Json(plan.name));
        clip.Set("length", Json(plan.length));
        clip.Set("fps", Json(kFps));
        clip.Set("wrapMode", Json(plan.loop ? "Loop" : "Once"));
        // Where the clip's first frame starts in the texture: idle at 0, attack at 186, walk at
        // 282 and pose at 468.
        clip.Set("pixelSegmentation", Json(pixel));
        clip.Set("rootMotionEnabled", Json(plan.rootMotion));
        Json frames = Json::MakeArray();
        // Both ends are sampled. The half-second attack gives a last index of 15 and so 16 frames,
        // and the pose of length 0 still gives one.
        const auto last = static_cast<int32_t>(std::ceil(plan.length * kFps));
        for (int32_t f = 0; f <= last; ++f) {
            const auto world = plan.pose(static_cast<float>(f) / kFps);
            std::array<Matrix4x4, kBones> skin;
            for (int32_t b = 0; b < kBones; ++b) {
                // The bindpose is applied first, taking a vertex from the mesh into the bone's
                // space; the world placement then puts it where the bone is. Swapping the factors
                // would turn the arm about the wrong point.
                skin[static_cast<size_t>(b)] = world[static_cast<size_t>(b)] * bindposes[static_cast<size_t>(b)];
                AppendHalves(texture, skin[static_cast<size_t>(b)]);
            }
            frames.Push(Frame(plan, skin));
            // Three pixels a bone, to match the three rows that AppendHalves has written.
            pixel += 3 * kBones;
        }
        clip.Set("frames", std::move(frames));
        Json events = Json::MakeArray();
        for (const auto& [frame, id] : plan.events) {
            Json e = Json::MakeArray();
            e.Push(Json(frame));
            e.Push(Json(id));
            events.Push(std::move(e));
        }
        clip.Set("events", std::move(events));
        clips.Push(std::move(clip));
    }
    // Pads the data with zeros to the full texture. The clips hold 31 + 16 + 31 + 1 = 79 frames of
    // 6 pixels, 474 of the 512 there are. The clips have to stay within that size, since a resize
    // to fewer bytes drops the tail.
    texture.resize(static_cast<size_t>(L::kTextureWidth * L::kTextureHeight) * 8, '\0');

    Json anim = Json::MakeObject();
    anim.Set("guid", Json(guid));
    anim.Set("bones", Bones());
    anim.Set("rootBoneIndex", Json(0));
    anim.Set("clips", std::move(clips));
    Json bounds = Json::MakeObject();
    bounds.Set("center", Floats({0, 1, 0}));
    bounds.Set("extents", Floats({2, 2, 2}));
    anim.Set("bounds", std::move(bounds));
    anim.Set("textureWidth", Json(L::kTextureWidth));
    anim.Set("textureHeight", Json(L::kTextureHeight));
    anim.Set("lodDistances", Floats({50, 100}));
    anim.Set("sphereRadius", Json(1.5f));
    return {std::move(anim), std::move(texture)};
}

/// Two boxes: the body (red, on bone 0) and the arm above it (green, on bone 1).
Json Mesh() {
    Json vertices = Json::MakeArray(), colours = Json::MakeArray(), indices = Json::MakeArray(),
         weights = Json::MakeArray(), triangles = Json::MakeArray();
    const float w = L::kHalfWidth;
    for (int32_t b = 0; b < kBones; ++b) {
        // Vertices are stored in the rest pose, so the arm's box already stands at y 1 to 2.
        const float y0 = static_cast<float>(b) * L::kBodyHeight;
        const int32_t first = b * 8;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks one side. Corner 3 has the x and y bits set and
            // the z bit clear, which gives (w, y0 + 1, -w).
            for (float v : {corner & 1 ? w : -w, corner & 2 ? y0 + L::kBodyHeight : y0, corner & 4 ? w : -w})
                vertices.Push(Json(v));
            for (float c : {b == 0 ? 1.0f : 0.0f, b == 1 ? 1.0f : 0.0f, 0.0f, 1.0f})
                colours.Push(Json(c));
            // Each vertex hangs entirely on its own box's bone: the first slot has weight 1, and
            // the other three name bone 0 with weight 0.
            for (int32_t i : {b, 0, 0, 0})
                indices.Push(Json(i));
            for (float f : {1.0f, 0.0f, 0.0f, 0.0f})
                weights.Push(Json(f));
        }
        // Six faces of two triangles each, by corner bits (x 1, y 2, z 4).
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : faces) {
            // Splits the face along the diagonal from its first to its third corner.
            for (int i : {q[0], q[1], q[2], q[0], q[2], q[3]})
                triangles.Push(Json(first + i));
        }
    }
    // The mesh stores both matrices as one flat run of 32 numbers, whereas Bones keeps each with
    // its bone.
    Json bindposes = Json::MakeArray();
    for (const Matrix4x4& m : Bindposes()) {
        for (int i = 0; i < 16; ++i)
            bindposes.Push(Json(m[i]));
    }
    Json submeshes = Json::MakeArray();
    submeshes.Push(std::move(triangles));
    Json mesh = Json::MakeObject();
    mesh.Set("vertices", std::move(vertices));
    mesh.Set("colors", std::move(colours));
    mesh.Set("boneIndices", std::move(indices));
    mesh.Set("boneWeights", std::move(weights));
    mesh.Set("bindposes", std::move(bindposes));
    mesh.Set("submeshes", std::move(submeshes));
    return mesh;
}

Json AssetRef(const std::string& path, const std::string& type) {
    Json ref = Json::MakeObject();
    ref.Set("asset", Json(path));
    ref.Set("type", Json(type));
    return ref;
}

// The names with their suffixes and the type tags must match the entries BakeSoldier returns; a
// change on one side needs the same change on the other.
Json Unit(const std::string& name) {
    Json settings = Json::MakeObject();
    settings.Set("anim", AssetRef(name, "ossivaranim"));
    settings.Set("mesh", AssetRef(name + "_mesh", "mesh"));
    settings.Set("mtrl", AssetRef(name + "_material", "material"));
    settings.Set("textureRawData", AssetRef(name + "_bones", "text"));
    settings.Set("defaultPlayingClipIndex", Json(0));
    Json component = Json::MakeObject();
    component.Set("type", Json("Korvane.OssivarPlayerMono"));
    component.Set("settings", std::move(settings));
    Json components = Json::MakeArray();
    components.Push(std::move(component));
    Json unit = Json::MakeObject();
    unit.Set("name", Json(name));
    unit.Set("components", std::move(components));
    return unit;
}

}  // namespace

// Rebuilds the number from its bit fields, moving the exponent from a bias of 127 to one of 15.
// For example 1.0f has a stored exponent of 127, which becomes 15 and gives 0x3C00. Ties go to the
// even neighbour.
uint16_t FloatToHalf(float value) {
    uint32_t bits = 0;
    // Copying the bytes reads the bit pattern without breaking the language's aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    const auto sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity keeps its sign. A NaN has to keep a nonzero mantissa or it would read as infinity,
    // so one fixed bit stands in for its payload.
    if (((bits >> 23) & 0xFF) == 0xFF) return static_cast<uint16_t>(sign | 0x7C00u | (mantissa ? 0x200u : 0));
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7C00u);
    // Too small for a normal half. The implicit leading 1 is made explicit and shifted down: 2^-15
    // has exponent 0, a shift of 14 and the result 0x200. Below exponent -10 even rounding up
    // cannot reach the smallest half, so only the sign is left; float zeros go the same way.
    if (exponent <= 0) {
        if (exponent < -10) return sign;
        mantissa |= 0x800000u;
        const uint32_t shift = static_cast<uint32_t>(14 - exponent);
        const uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1);
        const uint32_t midpoint = 1u << (shift - 1);
        return static_cast<uint16_t>(sign | (half + (rest > midpoint || (rest == midpoint && (half & 1)))));
    }
    // The exponent and the top ten mantissa bits are joined into one number, and the 13 bits cut
    // off decide the rounding. 65520 lies halfway between 65504 and 65536; its half, 0x7BFF, is
    // odd, so it rounds up to 0x7C00, infinity.
    const uint32_t half = (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFFu;
    // Rounding may carry into the exponent, which gives the next power of two (or infinity).
    return static_cast<uint16_t>(sign | (half + (rest > 0x1000u || (rest == 0x1000u && (half & 1)))));
}

// The shader's entry has a fixed name without the prefix, the one the material refers to. Soldiers
// baked under different names into one folder therefore share that file.
std::vector<BakedFile> BakeSoldier(const std::string& name, const std::string& guid) {
    auto [anim, texture] = Animation(guid);
    Json material = Json::MakeObject();
    material.Set("shader", AssetRef("OssivarSkinning", "shader"));
    material.Set("enableInstancing", Json(true));
    return {
        {name, "ossivaranim", ".ossivar", anim.Dump()},
        {name + "_bones", "text", ".bytes", std::move(texture)},
        {name + "_mesh", "mesh", ".mesh", Mesh().Dump()},
        {"OssivarSkinning", "shader", ".shader", kSkinningShader},
        {name + "_material", "material", ".mat", material.Dump()},
        {name + "_unit", "template", ".prefab", Unit(name).Dump()},
    };
}

void WriteFiles(const std::vector<BakedFile>& files, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const BakedFile& file : files) {
        const auto path = folder / (file.name + file.extension);
        // The bytes go to a side file that is renamed once it is complete, so the final name never
        // shows a half-written file.
        std::ofstream out(path.string() + ".part", std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Closing flushes the last bytes, so the check has to come after it to catch a failed
        // flush. It also covers an open that failed. On an error the files already renamed stay in
        // place.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + path.string());
        std::filesystem::rename(path.string() + ".part", path);
    }
}

}  // namespace Korvane::Bake
