/*
 * Builds the followers of one troop and steps them all once a frame. `Enable` looks up every model
 * before it takes a follower for each hero and soldier. `Update` gathers the root's pose, the
 * speed and the slot tables into one `TroopFrame`, which all followers read. The attack flag swaps
 * the march slots for the fire slots and makes the heroes try to attack in each update.
 * `OnRecycle` returns the followers to `TroopMgr`.
 */
#include "worldmap/troops/troop_detail.h"

#include "core/error.h"
#include "core/format.h"
#include "engine/scene/player.h"
#include "engine/scene/transform.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_follow.h"
#include "worldmap/troops/troop_mgr.h"
#include "worldmap/troops/troop_motion.h"

namespace Korvane {

float TroopDetail::SoldierAttackCD = 0.2f;

namespace {

/// What one entry of the composition needs: its model and its attack effect.
struct Kind {
    std::shared_ptr<MapTroopSoldierInfo> model;
    // Null for an entry whose effect id is 0.
    std::shared_ptr<MapBattleEffectInfo> effect;
    int32_t number = 0;
};

// Turns the entries into records in the same order, so an index here is also the soldier row or
// hero slot. A missing model throws, while a missing effect passes: the follower then attacks
// without showing one.
std::vector<Kind> Resolve(TroopMgr& mgr, const TroopDetail::FollowList& list, bool heroes) {
    std::vector<Kind> kinds;
    kinds.reserve(list.size());
    for (const auto& entry : list) {
        if (!entry) throw Engine::ArgumentError("A troop's composition holds an empty entry");
        Kind kind;
        kind.model = heroes ? mgr.GetMapHeroInfoByCfgID(entry->cfgID) : mgr.GetMapSoldierInfoByCfgID(entry->cfgID);
        if (!kind.model) {
            throw Engine::InvalidOperationError(Engine::Format("The scripts supply no model for {0} kind {1}",
                                                               heroes ? "hero" : "soldier", entry->cfgID));
        }
        if (entry->effectParamCfgID != 0) kind.effect = mgr.GetMapEffectInfoByCfgID(entry->effectParamCfgID);
        kind.number = entry->number;
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

}  // namespace

void TroopDetail::Enable(Troop* troop, const FollowList& heroes, const FollowList& soldiers) {
    std::shared_ptr<TroopMgr> mgr = TroopMgr::Instance();
    // Both lists are resolved before any member changes, so a missing model leaves the set without
    // followers and the caller can hand it back.
    const std::vector<Kind> soldierKinds = Resolve(*mgr, soldiers, false);
    const std::vector<Kind> heroKinds = Resolve(*mgr, heroes, true);
    _troop = troop;
    _herosInfo = heroes;
    _soldiersInfo = soldiers;
    _beginAttack = false;
    // The entry gives the row and the copy gives the column: entries of 2 and 3 soldiers fill
    // [0,0], [0,1], [1,0], [1,1] and [1,2]. An entry of 0 adds nobody but keeps its row.
    for (size_t r = 0; r < soldierKinds.size(); ++r) {
        for (int32_t col = 0; col < soldierKinds[r].number; ++col) {
            auto follow = mgr->GetTroopFollow();
            // Listed before it is enabled, so that `OnRecycle` still returns it if enabling
            // throws.
            _allSoldiers.push_back(follow);
            follow->Enable(this, static_cast<int32_t>(r), col, soldierKinds[r].model, soldierKinds[r].effect, false);
        }
    }
    // Copies of one hero entry share its slot.
    for (size_t c = 0; c < heroKinds.size(); ++c) {
        for (int32_t n = 0; n < heroKinds[c].number; ++n) {
            auto follow = mgr->GetTroopFollow();
            _allHeros.push_back(follow);
            follow->Enable(this, 0, static_cast<int32_t>(c), heroKinds[c].model, heroKinds[c].effect, true);
        }
    }
}

void TroopDetail::Update() {
    TroopFrame frame;
    if (Frame(frame)) {
        // Heroes, then soldiers. The followers and their models lie all over the heap and a step
        // mostly waits on memory: each asks ahead for the follower eight places on and for the
        // model of the one four places on.
        const size_t heroes = _allHeros.size(), count = heroes + _allSoldiers.size();
        // Treats both lists as one: with 3 heroes, index 3 is the first soldier.
        const auto at = [&](size_t i) -> TroopFollow* {
            return i < heroes ? _allHeros[i].get() : _allSoldiers[i - heroes].get();
        };
        for (size_t i = 0; i < count; ++i) {
            if (i + 8 < count) at(i + 8)->PrefetchSelf();
            if (i + 4 < count) at(i + 4)->PrefetchModel();
            at(i)->Step(frame);
        }
    }
    // Calling this in every update is fine, because each hero's own cooldown turns early attempts
    // away.
    if (_beginAttack) UpdateHeroAttack();
}

// The slot pointers lead into the manager's own tables, so a frame is for immediate use and must
// not be kept. A formation without a table leaves its pointer null, which sends `FormationPos` to
// the slower lookup.
bool TroopDetail::Frame(TroopFrame& frame) const {
    if (!_troop) return false;
    const Engine::Transform* root = _troop->GetRootTransform();
    if (!root) return false;
    frame.position = root->Position();
    frame.rotation = root->Rotation();
    frame.right = frame.rotation * Engine::Vector3::right;
    frame.forward = frame.rotation * Engine::Vector3::forward;
    frame.moving = _troop->IsMoving();
    frame.attacking = _beginAttack;
    frame.speed = _speed;
    frame.deltaTime = Engine::Time::deltaTime();
    const TroopMgr& mgr = *TroopMgr::Instance();
    const int32_t formation = _troop->GetFormationIndex();
    const auto& heroes = _beginAttack ? mgr._heroFireFormationPos : mgr._heroMarchFormationPos;
    const auto& soldiers = _beginAttack ? mgr._soldierFireFormationPos : mgr._soldierMarchFormationPos;
    const auto h = heroes.find(formation);
    const auto s = soldiers.find(formation);
    frame.heroSlots = h == heroes.end() ? nullptr : &h->second;
    frame.soldierSlots = s == soldiers.end() ? nullptr : &s->second;
    return true;
}

// Signs are checked before the casts, since a negative index would become a huge unsigned one. A
// hero's row is not looked at.
Engine::Vector3 TroopDetail::FormationPos(const TroopFrame& frame, int32_t row, int32_t col, bool isHero) const {
    if (isHero) {
        if (frame.heroSlots && col >= 0 && static_cast<size_t>(col) < frame.heroSlots->size())
            return (*frame.heroSlots)[static_cast<size_t>(col)];
    } else if (frame.soldierSlots && row >= 0 && static_cast<size_t>(row) < frame.soldierSlots->size() && col >= 0 &&
               col < TroopMgr::kFormationColumns) {
        return (*frame.soldierSlots)[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    return GetFormationPos(row, col, isHero);  // outside the tables: raises the error
}

void TroopDetail::UpdateHeroAttack() {
    for (const auto& hero : _allHeros)
        hero->Attack();
}

void TroopDetail::UpdateSoldierAttack() {
    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    if (now - _lastSoldierAttackTime <= SoldierAttackCD) return;
    // Stored before the draws, so a volley that finds nobody uses up the wait as well.
    _lastSoldierAttackTime = now;
    for (int i = 0; i < 5; ++i) {
        // A negative pick ends the volley. A soldier drawn twice attacks once, since the first
        // attack sets its cooldown timer back to 0.
        const int32_t pick = TroopMotion::DrawVolleyMember(static_cast<int32_t>(_allSoldiers.size()));
        if (pick < 0) return;
        _allSoldiers[static_cast<size_t>(pick)]->Attack();
    }
}

// The troop owns this set through a shared_ptr, so the link back is a raw pointer; two owning
// links would keep both alive forever. The troop itself must be held by a shared_ptr for this
// call.
std::shared_ptr<Troop> TroopDetail::GetTroop() const { return _troop ? _troop->shared_from_this() : nullptr; }

Engine::Vector3 TroopDetail::GetFormationPos(int32_t row, int32_t col, bool isHero) const {
    if (!_troop) throw Engine::InvalidOperationError("The follower set belongs to no troop");
    const TroopMgr& mgr = *TroopMgr::Instance();
    const int32_t formation = _troop->GetFormationIndex();
    return isHero ? mgr.GetHeroFormationPos(formation, col, _beginAttack)
                  : mgr.GetSoldierFormationPos(formation, row, col, _beginAttack);
}

// Followers are released while the lists still hold them, and only then are the lists cleared,
// which keeps their capacity for the next troop. With `_troop` null, `Frame` returns false and
// `Update` steps nobody.
void TroopDetail::OnRecycle() {
    std::shared_ptr<TroopMgr> mgr = TroopMgr::Instance();
    for (const auto& hero : _allHeros)
        mgr->ReleaseTroopFollow(hero);
    for (const auto& soldier : _allSoldiers)
        mgr->ReleaseTroopFollow(soldier);
    _allHeros.clear();
    _allSoldiers.clear();
    _troop = nullptr;
    _beginAttack = false;
    _lastSoldierAttackTime = 0;
}

}  // namespace Korvane
