/*
 * Mixes any number of clips into one pose and writes it to the objects under a root. A mix runs in
 * order: Begin, Add for each clip, then Apply. Add only gathers weighted sums in slots, one for
 * each kind, path and key, and Apply writes them to the objects. Slots outlive a mix, and
 * comparing their frame with mix_ tells which ones a clip has driven this time. When rests are
 * kept, a slot's `current` is the value its object had when first driven, and Apply returns to it
 * once no clip drives the slot.
 */
#include "engine/animation/pose_mixer.h"

#include <algorithm>
#include <cmath>

#include "core/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

Vector4 AsVector(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion AsQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

bool Finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace

void PoseMixer::Begin(Transform* root, bool keepRest) {
    // Stored rests belong to the old root or mode, so they go with the slots.
    if (root != root_ || keepRest != keepRest_) slots_.clear();
    root_ = root;
    keepRest_ = keepRest;
    // Makes the kept slots stale; SlotFor resets each on its first use in this mix.
    ++mix_;
}

PoseMixer::Slot& PoseMixer::SlotFor(const ClipChannel& channel) {
    auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) {
        return s.kind == channel.kind && s.path == channel.path && s.key == channel.key;
    });
    if (slot == slots_.end()) slot = slots_.insert(slots_.end(), Slot{channel.path, channel.kind, channel.key});
    if (slot->frame != mix_) {
        // Objects may come and go between mixes: look the target up again once per mix.
        slot->frame = mix_;
        slot->target = slot->path.empty() ? root_ : root_->Find(slot->path);
        // A rested slot is not read again, since its object now shows the mixer's own output,
        // which would be taken for the rest. This line must precede the next, which sets the flag.
        // A missing target clears it, so the value is read afresh when the object is back.
        if (!slot->rested) slot->current = slot->target ? Read(*slot) : Vector4();
        slot->rested = keepRest_ && slot->target;
        slot->sum = Vector4();
        slot->weight = 0;
        // Below any accepted weight, so the first clip always takes the discrete value.
        slot->heaviest = -1;
        slot->sprite.reset();
    }
    return *slot;
}

// Needs a slot with a target; SlotFor checks that before calling.
Vector4 PoseMixer::Read(const Slot& slot) const {
    Transform* t = slot.target;
    switch (slot.kind) {
        case ChannelKind::Position:
            return Vector4(t->LocalPosition());
        case ChannelKind::Rotation:
            return AsVector(t->LocalRotation());
        case ChannelKind::Scale:
            return Vector4(t->LocalScale());
        case ChannelKind::Active:
            return Vector4(t->GetSceneObject()->ActiveSelf() ? 1.0f : 0.0f, 0);
        case ChannelKind::MaterialFloat:
        case ChannelKind::MaterialColor: {
            const Renderer* r = t->GetSceneObject()->GetComponent<Renderer>();
            const MaterialPropertyBlock* block = r ? r->PropertyBlock() : nullptr;
            // A property that the block does not hold reads as white for a colour and zero for a
            // float; the material itself is not asked.
            if (!block) return slot.kind == ChannelKind::MaterialColor ? Vector4(1, 1, 1, 1) : Vector4();
            const ShaderValue* value = block->Find(slot.key);
            if (value && std::holds_alternative<float>(*value)) return Vector4(std::get<float>(*value), 0);
            if (value && std::holds_alternative<Vector4>(*value)) return std::get<Vector4>(*value);
            return slot.kind == ChannelKind::MaterialColor ? Vector4(1, 1, 1, 1) : Vector4();
        }
        case ChannelKind::Sprite:
            return Vector4();
    }
    return Vector4();
}

void PoseMixer::Add(const AnimationClip& clip, float time, float weight) {
    if (!root_ || !(weight > 0) || !std::isfinite(weight)) return;
    const float local = std::isfinite(time) ? time : 0;
    for (const ClipChannel& channel : clip.channels()) {
        Slot& slot = SlotFor(channel);
        if (!slot.target) continue;
        // Rotations are keyed as Euler angles; components a clip leaves alone come from the object.
        Vector4 value =
            slot.kind == ChannelKind::Rotation ? Vector4(AsQuaternion(slot.current).eulerAngles()) : slot.current;
        for (int c = 0; c < 4; ++c) {
            // A negative index means that the clip has no curve for this component, which then
            // keeps the value from the slot.
            if (channel.curves[c] < 0) continue;
            const float v = clip.curves()[static_cast<size_t>(channel.curves[c])].curve.Evaluate(local);
            if (std::isfinite(v)) value[c] = v;
        }
        switch (slot.kind) {
            case ChannelKind::Sprite:
            case ChannelKind::Active:
                // Discrete values cannot be averaged, so the heaviest clip wins, and the first one
                // added wins a tie.
                if (weight > slot.heaviest) {
                    slot.heaviest = weight;
                    slot.discrete = value;
                    if (slot.kind == ChannelKind::Sprite) {
                        // 2.9 still shows frame 2. A frame outside the clip's sprites gives none,
                        // and Write then leaves the renderer as it is.
                        const auto frame = static_cast<int64_t>(std::floor(value.x));
                        const bool inside = frame >= 0 && frame < static_cast<int64_t>(clip.sprites.size());
                        slot.sprite = inside ? clip.sprites[static_cast<size_t>(frame)] : nullptr;
                    }
                }
                break;
            case ChannelKind::Rotation: {
                Quaternion q = Quaternion::Euler(value.x, value.y, value.z);
                // Quaternions q and -q are one rotation: sum them on the same side.
                if (slot.weight > 0 && Quaternion::Dot(AsQuaternion(slot.sum), q) < 0)
                    q = Quaternion(-q.x, -q.y, -q.z, -q.w);
                slot.sum = slot.sum + AsVector(q) * weight;
                break;
            }
            default:
                slot.sum = slot.sum + value * weight;
                break;
        }
        // Counts only the clips that drive this slot, so a clip without the channel does not
        // dilute it.
        slot.weight += weight;
    }
}

void PoseMixer::Apply(float layerWeight, bool keepRoot) {
    if (!root_) return;
    const float layer = std::isfinite(layerWeight) ? std::clamp(layerWeight, 0.0f, 1.0f) : 0;
    for (Slot& slot : slots_) {
        if (slot.frame != mix_ && slot.rested) {
            // No clip drives it now: back to its rest, on the object as it is found now.
            slot.target = slot.path.empty() ? root_ : root_->Find(slot.path);
            // Write takes Active from `discrete`, not from the value passed. For the other kinds
            // it blends `current` with itself, which restores the rest at any layer weight.
            slot.discrete = slot.current;
            if (slot.target && slot.kind != ChannelKind::Sprite) Write(slot, slot.current, layer);
            continue;
        }
        if (slot.frame != mix_ || !slot.target || !(slot.weight > 0)) continue;
        // Clip weights under 1 in total (a fade from nothing) blend towards what the object shows.
        const float blend = layer * std::min(slot.weight, 1.0f);
        // Clips at x = 0 and x = 4 with weights 0.5 and 1.5 give 6 / 2 = 3. A lone clip at x = 4
        // with weight 0.3 gives 4, and the blend of 0.3 then takes it only part of the way.
        Vector4 value = slot.sum * (1.0f / slot.weight);
        // A weighted sum of unit quaternions is generally shorter than one.
        if (slot.kind == ChannelKind::Rotation) value = AsVector(Quaternion::Normalize(AsQuaternion(value)));
        if (!Finite(value)) continue;
        const bool placement = slot.kind == ChannelKind::Position || slot.kind == ChannelKind::Rotation;
        // keepRoot withholds only the root's position and rotation; its scale and other channels
        // are still written.
        if (keepRoot && placement && slot.target == root_) continue;
        Write(slot, value, blend);
    }
}

void PoseMixer::Write(Slot& slot, const Vector4& value, float blend) {
    Transform* t = slot.target;
    switch (slot.kind) {
        case ChannelKind::Position:
            t->SetLocalPosition(Vector3(Lerp(slot.current, value, blend)));
            return;
        case ChannelKind::Rotation:
            t->SetLocalRotation(Quaternion::Slerp(AsQuaternion(slot.current), AsQuaternion(value), blend));
            return;
        case ChannelKind::Scale:
            t->SetLocalScale(Vector3(Lerp(slot.current, value, blend)));
            return;
        case ChannelKind::Active:
            // On or off cannot be blended: under half the weight the object stays as it is.
            if (blend >= 0.5f) t->GetSceneObject()->SetActive(slot.discrete.x > 0.5f);
            return;
        case ChannelKind::Sprite:
            if (blend >= 0.5f && slot.sprite) {
                if (auto* r = t->GetSceneObject()->GetComponent<SpriteRenderer>()) r->sprite = slot.sprite;
            }
            return;
        case ChannelKind::MaterialFloat:
        case ChannelKind::MaterialColor: {
            Renderer* r = t->GetSceneObject()->GetComponent<Renderer>();
            if (!r) return;
            MaterialPropertyBlock block;
            // The whole block is fetched, one key changed and the block set again, so that its
            // other properties survive.
            r->GetPropertyBlock(block);
            const Vector4 mixed = Lerp(slot.current, value, blend);
            if (slot.kind == ChannelKind::MaterialFloat) {
                block.SetFloat(slot.key, mixed.x);
            } else {
                block.SetVector(slot.key, mixed);
            }
            r->SetPropertyBlock(block);
            return;
        }
    }
}

}  // namespace Engine
