#pragma once
/// Combines weighted samples of several clips into one pose of an object tree and writes it. A
/// player begins a mix, adds each playing clip at its local time and weight, and applies the mix
/// over what the objects show with a layer weight. Placements and material values blend by
/// weight (rotations as normalised quaternion sums), sprites and activation take the heaviest
/// clip's value. Values a clip does not drive keep what the object shows.
///
/// A player that mixes every frame over the poses it wrote itself (a timeline track) keeps one
/// mixer and begins it with a rest: each value then blends from the pose it had when the mixer
/// first drove it, not from what it shows now, and a value that no clip drives in a mix goes back
/// to that rest.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "engine/animation/animation_clip.h"

namespace Engine {

class Sprite;
class Transform;

class PoseMixer {
public:
    /// Starts a mix over the tree below `root`; none leaves every later call without effect.
    /// With `keepRest`, weights under 1 in total blend towards the rest pose (above).
    void Begin(Transform* root, bool keepRest = false);
    void Add(const AnimationClip& clip, float time, float weight);
    /// Writes the mix: each value moves from what it shows to the blend by `layerWeight` (0 to 1).
    /// With `keepRoot`, the root's own position and rotation are left to the caller (root motion).
    void Apply(float layerWeight = 1, bool keepRoot = false);

private:
    struct Slot {
        std::string path;
        ChannelKind kind;
        std::string key;
        Transform* target = nullptr;
        Vector4 current;      // what the target shows at the start of the mix, or its rest
        bool rested = false;  // current holds the rest
        Vector4 sum;
        float weight = 0;
        float heaviest = -1;
        Vector4 discrete;  // activation of the heaviest clip
        std::shared_ptr<Sprite> sprite;
        uint32_t frame = 0;  // the mix that last touched the slot
    };

    Slot& SlotFor(const ClipChannel& channel);
    Vector4 Read(const Slot& slot) const;
    void Write(Slot& slot, const Vector4& value, float blend);

    Transform* root_ = nullptr;
    bool keepRest_ = false;
    uint32_t mix_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace Engine
