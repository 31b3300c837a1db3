/*
 * Fires pooled copies of a template object between two marker spheres at a timed interval. Start
 * makes the spheres; Create then runs once per Update, gathers frame time and, when enough has
 * built up, takes a copy from GetOne and sends it off with EntityMove. The arrival callback hides
 * the copy and returns it to the pool that GetOne draws from.
 */
#include "devtools/debug/battle_game_bullet_test.h"

#include "engine/assets/object_template.h"
#include "engine/render/primitives.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "worldmap/curves/entity_move.h"

namespace Korvane::Game::BattleGame {

namespace {

Engine::SceneObject* Sphere(const char* name, const Engine::Vector3& position) {
    Engine::SceneObject* sphere = Engine::Primitives::Create(Engine::PrimitiveType::Sphere);
    sphere->SetName(name);
    sphere->GetTransform()->SetPosition(position);
    return sphere;
}

}  // namespace

void BattleGameBulletTest::Start() {
    target = Sphere("End", Engine::Vector3(50, 0, 0));
    begin = Sphere("Begin", Engine::Vector3(0, 0, 0));
}

void BattleGameBulletTest::Create() {
    if (!src) return;
    if (time < delayTime) {
        time += Engine::Time::deltaTime();
        return;
    }
    // Subtracting rather than zeroing carries the surplus over: with delayTime 1 and a gathered
    // 1.2 seconds, 0.2 counts towards the next shot.
    time -= delayTime;
    if (target) targetPos = target->GetTransform()->Position();
    // Must be read before GetOne, which places the shot at beginPos.
    if (begin) beginPos = begin->GetTransform()->Position();
    Engine::SceneObject* shot = GetOne();
    // The move ends in a later frame, so the callback holds handles and tests them again: a
    // missing copy is ignored, and without the bench the copy is only hidden.
    const Engine::Ref<BattleGameBulletTest> self(this);
    const Engine::Ref<Engine::SceneObject> copy(shot);
    shot->GetComponent<EntityMove>()->EntityMoveTo(speed, xSpeed, ySpeed, targetPos.x, targetPos.y, targetPos.z,
                                                   Engine::Delegate<void()>::From([self, copy] {
                                                       if (!copy) return;
                                                       copy->SetActive(false);
                                                       if (self) self->poolList.push_back(copy);
                                                   }));
}

Engine::SceneObject* BattleGameBulletTest::GetOne() {
    Engine::SceneObject* shot = nullptr;
    // A copy destroyed behind the pool's back is passed over.
    while (!poolList.empty() && !shot) {
        shot = poolList.back().Get();
        poolList.pop_back();
    }
    if (!shot) {
        shot = Engine::Instantiate(src.Get());
        // Done only for new copies, so a pooled one already has its mover.
        if (!shot->GetComponent<EntityMove>()) shot->AddComponent<EntityMove>();
    }
    shot->GetTransform()->SetPosition(beginPos);
    shot->SetActive(true);
    return shot;
}

}  // namespace Korvane::Game::BattleGame
