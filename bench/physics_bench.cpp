// What ray casts cost over 5,000 colliders: through the broad phase, against a loop that tests
// every collider, and through the broad phase once something has moved and the tree is rebuilt.
#include <random>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "ratio.h"

namespace {

using namespace Engine;

constexpr int kColliders = 5000;
constexpr int kRays = 100;

/// A map-sized field of turned boxes and spheres, and rays aimed across it from above.
struct Field {
    // Declared first, so it is constructed before the constructor body creates any scene object
    // and destroyed after the two vectors.
    Player player{PlayerOptions{true}};
    std::vector<Collider*> colliders;
    std::vector<Ray> rays;

    Field() {
        // The fixed seed repeats the same field on each run with the same standard library, so
        // timings of different runs compare like with like.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(-250, 250), size(0.5f, 3), angle(0, 360);
        for (int i = 0; i < kColliders; ++i) {
            SceneObject* object = SceneObject::Create("shape");
            object->GetTransform()->SetPosition({place(random), size(random), place(random)});
            object->GetTransform()->SetEulerAngles({0, angle(random), 0});
            // Every fourth shape, beginning with i = 0, is a sphere: 1,250 spheres and 3,750
            // boxes, and the front collider is a sphere.
            if (i % 4) {
                object->AddComponent<BoxCollider>()->SetSize({size(random), size(random), size(random)});
                colliders.push_back(object->GetComponent<BoxCollider>());
            } else {
                object->AddComponent<SphereCollider>()->SetRadius(size(random) * 0.5f);
                colliders.push_back(object->GetComponent<SphereCollider>());
            }
        }
        for (int i = 0; i < kRays; ++i) {
            const Vector3 from(place(random), 40, place(random));
            const Vector3 to(place(random), 0, place(random));
            // Each ray drops from height 40 to height 0, so it crosses the layer of shapes, whose
            // centres lie between 0.5 and 3.
            rays.emplace_back(from, to - from);
        }
    }
};

// Built on the first call, before that benchmark's timed loop, and then shared by all three, so
// none of them pays for creating 5,000 objects again.
Field& Shared() {
    static Field field;
    return field;
}

void RaycastsThroughTheTree(benchmark::State& state) {
    Field& field = Shared();
    RaycastHit hit;
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : field.rays)
            hits += Physics::Raycast(ray, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

void RaycastsTestingEveryCollider(benchmark::State& state) {
    Field& field = Shared();
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : field.rays) {
            RaycastHit best, hit;
            bool found = false;
            for (const Collider* c : field.colliders) {
                // The test of found comes first because best holds no hit until one collider has
                // been struck; after that only a strictly nearer hit replaces it.
                if (c->Raycast(ray, hit, Mathf::Infinity) && (!found || hit.distance < best.distance)) {
                    best = hit;
                    found = true;
                }
            }
            hits += found ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}

void RaycastsAfterAMove(benchmark::State& state) {
    Field& field = Shared();
    RaycastHit hit;
    float step = 0.01f;
    for (auto _ : state) {
        // One move comes before each batch of 100 rays. The sign of step flips each time, so the
        // sphere goes 0.01 out and 0.01 back instead of drifting away over many iterations.
        field.colliders.front()->GetTransform()->Translate({step, 0, 0}, Space::World);
        step = -step;
        int hits = 0;
        for (const Ray& ray : field.rays)
            hits += Physics::Raycast(ray, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

BENCHMARK(RaycastsThroughTheTree);
BENCHMARK(RaycastsTestingEveryCollider);
BENCHMARK(RaycastsAfterAMove);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the registered functions, since a pair with a missing side is skipped.
    // A limit of 0.05 asks the tree to take at most a twentieth of the loop's time.
    return Bench::Main(argc, argv,
                       {{"RaycastsThroughTheTree", "RaycastsTestingEveryCollider", 0.05},
                        {"RaycastsAfterAMove", "RaycastsTestingEveryCollider", 1.0}});
}
