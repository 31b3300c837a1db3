#include "worldmap/troops/troop_follow.h"

#include <algorithm>
#include <cmath>

#include "content/pools/obj_wrapper.h"
#include "core/error.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/animation/animator_2d.h"
#include "presentation/effects/effect_mgr.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_motion.h"

namespace Korvane {

namespace {

constexpr float kFlipDegrees = 120;     // a turn of the root beyond this between frames mirrors the slots
constexpr float kIdleSpeed = 5.5f;      // world units per second toward a slot of a troop at rest
constexpr float kMinMarchSpeed = 3;     // world units per second, at least, while the troop marches
constexpr float kMarchSpeedFactor = 5;  // times the root's speed while the troop marches

int32_t IsMoveHash() {
    static const int32_t hash = Engine::AnimatorHash("IsMove");
    return hash;
}

int32_t AttackHash() {
    static const int32_t hash = Engine::AnimatorHash("attack");
    return hash;
}

const std::string& AnimationName(bool attack) {
    static const std::string attacking = "attack";
    static const std::string moving = "move";
    return attack ? attacking : moving;
}

}  // namespace

void TroopFollow::Enable(TroopDetail* detail, int32_t row, int32_t col, std::shared_ptr<MapTroopSoldierInfo> model,
                         std::shared_ptr<MapBattleEffectInfo> effect, bool isHero) {
    if (!detail) throw Engine::ArgumentError("A follower needs its follower set");
    if (!model) throw Engine::ArgumentError("A follower needs the record of its model");
    // Enabled again without a release: the model it had goes back to its pool first.
    if (_followObjWrapper) MapPool().Release(_followObjWrapper);
    _troopDetail = detail;
    _row = row;
    _col = col;
    _cfgInfo = std::move(model);
    _effectCfgInfo = std::move(effect);
    _isHero = isHero;
    _troop = detail->GetTroopRaw();
    _troopTrans = _troop ? _troop->GetRootTransform() : nullptr;
    _oldTroopQuaternion = _troopTrans ? _troopTrans->Rotation() : Engine::Quaternion::identity;
    _inited = false;
    _followObjWrapper = MapPool().Create(_cfgInfo->path, true);
    // The wrapper forgets the callback when it is parked, and the weak link covers a follower
    // pool emptied by a restart while the model is still on its way.
    _followObjWrapper->SetAssetLoadCallback([weak = weak_from_this()](Engine::SceneObject* obj) {
        if (auto self = weak.lock()) self->OnModelLoaded(obj);
    });
    _followTran = _followObjWrapper->GetRoot()->GetTransform();
    _followTran->SetParent(nullptr);
    _isFlip = false;
}

Engine::SceneObject* TroopFollow::Model() const {
    return _followObjWrapper ? _followObjWrapper->GetRealGameObject() : nullptr;
}

void TroopFollow::OnModelLoaded(Engine::SceneObject* model) {
    _animator2D = model->GetComponentInChildren<Animator2D>(true);
    if (!_animator2D) _animator = model->GetComponentInChildren<Engine::Animator>(true);
    if (!_animator2D && !_animator) {
        Engine::Debug::LogError("出问题了，path==" + _cfgInfo->path + "的大地图模型没有animator");
        return;
    }
    if (_effectCfgInfo) {
        Engine::Transform* point = model->GetTransform()->Find(_effectCfgInfo->pointName);
        _attackRoot = point ? point->GetSceneObject() : nullptr;
    }
}

void TroopFollow::Update() {
    TroopFrame frame;
    if (_troopDetail && _troopDetail->Frame(frame)) {
        Step(frame);
    } else if (_atkCDTimer < _atkCD) {
        _atkCDTimer += Engine::Time::deltaTime();
    }
}

void TroopFollow::Step(const TroopFrame& frame) {
    if (_atkCDTimer < _atkCD) _atkCDTimer += frame.deltaTime;
    Move(frame);
}

Engine::Vector3 TroopFollow::SlotPosition(const TroopFrame& frame) {
    const Engine::Vector3 slot = _troopDetail->FormationPos(frame, _row, _col, _isHero);
    if (TroopMotion::AngleBetween(frame.rotation, _oldTroopQuaternion) > kFlipDegrees) _isFlip = !_isFlip;
    _oldTroopQuaternion = frame.rotation;
    const float side = _isFlip ? -slot.x : slot.x;
    // Written out per component: this runs for every follower in every frame, and the generic
    // vector operators go through memory.
    const Engine::Vector3& p = frame.position;
    return {p.x + frame.right.x * side + frame.forward.x * slot.z,
            p.y + frame.right.y * side + frame.forward.y * slot.z,
            p.z + frame.right.z * side + frame.forward.z * slot.z};
}

void TroopFollow::Move(const TroopFrame& frame) {
    Engine::Transform* model = _followTran.Get();
    if (!model) return;
    const Engine::Vector3 target = SlotPosition(frame);
    const float speed = frame.moving ? std::max(kMarchSpeedFactor * frame.speed, kMinMarchSpeed) : kIdleSpeed;
    const float step = speed * frame.deltaTime;
    const Engine::Vector3 position = model->Position();
    const float dx = target.x - position.x, dy = target.y - position.y, dz = target.z - position.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    PlayMove(frame.moving || d >= step, frame.attacking);
    if (!_inited) {
        model->SetPosition(target);
        model->SetRotation(frame.rotation);
        _inited = true;
        return;
    }
    if (d < step) {
        if (!frame.moving) return;
        TurnToward(*model, frame.rotation, frame.deltaTime);
        if (position != target) model->SetPosition(target);
        return;
    }
    TurnToward(*model, frame.rotation, frame.deltaTime);
    // d >= step > 0 here, or d and step are both 0 and the model already stands on its slot.
    if (d > 0) {
        const float k = step / d;
        model->SetPosition({position.x + dx * k, position.y + dy * k, position.z + dz * k});
    }
}

void TroopFollow::PlayMove(bool moving, bool attacking) {
    const std::string& name = AnimationName(attacking && !moving);
    // The sprite animator is asked again only when the wish changes: reading it every frame
    // costs a cache miss a follower.
    if (&name == _wanted) return;
    if (Animator2D* sprite = _animator2D.Get()) {
        _wanted = &name;
        if (sprite->CurAnimation() != name) sprite->PlayAnimation(name);
    } else if (Engine::Animator* machine = _animator.Get(); machine && machine->IsActiveAndEnabled()) {
        machine->SetBool(IsMoveHash(), moving);
    }
}

void TroopFollow::TurnToward(Engine::Transform& model, const Engine::Quaternion& rotation, float deltaTime) const {
    const Engine::Quaternion current = model.Rotation();
    const Engine::Quaternion turned = TroopMotion::TurnToward(current, rotation, _rotSpeed * deltaTime);
    // Setting a rotation marks the whole model as moved; one that stays is left alone.
    if (turned.x != current.x || turned.y != current.y || turned.z != current.z || turned.w != current.w)
        model.SetRotation(turned);
}

bool TroopFollow::TryLookAtPos(const Engine::Vector3& pos) {
    Engine::Transform* model = _followTran.Get();
    if (!model) return true;
    const Engine::Vector3 look = pos - model->Position();
    if (look != Engine::Vector3::zero)
        TurnToward(*model, Engine::Quaternion::LookRotation(look, Engine::Vector3::up), Engine::Time::deltaTime());
    return true;
}

void TroopFollow::Attack() {
    if (_atkCDTimer < _atkCD) return;
    if (Animator2D* sprite = _animator2D.Get()) {
        sprite->PlayAnimation(AnimationName(true));
        _wanted = &AnimationName(true);
    } else if (Engine::Animator* machine = _animator.Get()) {
        TroopMotion::PlayState(machine, AttackHash());
        if (_attackRoot) ShowAttackEffect();
    }
    _atkCDTimer = 0;
}

void TroopFollow::ShowAttackEffect() {
    EffectMgr* effects = EffectMgr::Instance();
    Engine::SceneObject* point = _attackRoot.Get();
    if (!effects || !point || !_effectCfgInfo) return;
    Engine::Transform* at = point->GetTransform();
    std::shared_ptr<GameEffect> effect;
    if (_effectCfgInfo->follow) {
        effect = effects->AddEffect(_effectCfgInfo->path, point);
    } else {
        const Engine::Vector3 p = at->Position();
        effect = effects->AddWorldEffect(_effectCfgInfo->path, p.x, p.y, p.z);
    }
    if (!effect) return;
    if (effect->transform) effect->transform->SetRotation(at->Rotation());
    effects->DeleteEffect(effect, _effectCfgInfo->duration);
}

void TroopFollow::OnRecycle() {
    if (_followObjWrapper) MapPool().Release(_followObjWrapper);
    _followObjWrapper = nullptr;
    _followTran = nullptr;
    _effectCfgInfo = nullptr;
    _troopDetail = nullptr;
    _troop = nullptr;
    _troopTrans = nullptr;
    _animator = nullptr;
    _animator2D = nullptr;
    _attackRoot = nullptr;
    _wanted = nullptr;
    _atkCDTimer = 0;
}

}  // namespace Korvane
