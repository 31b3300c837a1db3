/*
 * Registers layers, colliders, rigidbodies and physics queries with the script type registry. Most
 * entries hand over a member or function directly; lambdas step in where a script call has another
 * shape than the C++ one, such as a variable argument list or an out parameter. The ray and sphere
 * casts, on the physics class and on a single collider, all end in PushHit, so scripts get their
 * results in one form.
 */
#include "engine/physics/bindings.h"

#include "core/error.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"

namespace Engine {

namespace {

using Script::Defaults;

/// `local ok, hit = Engine.Physics.Raycast(ray, 100, mask)`: the hit follows the result, as out
/// values do for scripts; on a miss it is an empty hit.
Script::Pushed PushHit(lua_State* L, bool found, const RaycastHit& hit) {
    // The push order is the order scripts receive: the flag first, then the hit. The returned 2
    // counts these values, so it must change together with the pushes.
    lua_pushboolean(L, found);
    Script::Convert<RaycastHit>::Push(L, hit);
    return {2};
}

void BindLayers(Script::Types& types) {
    types.Value<LayerMask>("Engine.LayerMask")
        .Constructor([](int32_t value) { return LayerMask(value); }, Defaults(0))
        .Field("value", &LayerMask::value)
        .Static("NameToLayer", &LayerMask::NameToLayer)
        .Static("LayerToName", &LayerMask::LayerToName)
        .Static("GetMask",
                [](Script::Stack names) {
                    // GetMask("Water", "UI") as well as GetMask({"Water", "UI"}).
                    std::vector<std::string> list;
                    lua_State* L = names.L;
                    // Starts at the first name and runs to the top of the stack, so strings and
                    // lists may be mixed in one call. With no arguments the loop does not run and
                    // GetMask gets an empty list. The top is read again on each round, so the body
                    // must leave the stack as it found it.
                    for (int i = names.index; i <= lua_gettop(L); ++i) {
                        if (lua_istable(L, i)) {
                            // lua_rawgeti pushes the element and returns its type. For {"Water",
                            // "UI"} it reads two strings and then stops on the nil at index 3. Any
                            // other non-string stops it too: {"Water", 5, "UI"} yields only
                            // "Water", without an error.
                            for (lua_Integer k = 1; lua_rawgeti(L, i, k) == LUA_TSTRING; ++k) {
                                list.emplace_back(lua_tostring(L, -1));
                                // Popped only after emplace_back has copied the text, since the
                                // pointer from lua_tostring is good only while the string stays
                                // reachable by Lua.
                                lua_pop(L, 1);
                            }
                            // Removes the value that ended the loop. Left there, it would raise
                            // the top, and the outer loop would take it for one more argument; a
                            // nil would then throw.
                            lua_pop(L, 1);
                        } else if (lua_type(L, i) == LUA_TSTRING) {
                            // The exact type was tested because lua_isstring also accepts numbers;
                            // GetMask(4) is thus refused instead of looking up a layer called "4".
                            list.emplace_back(lua_tostring(L, i));
                        } else {
                            throw ArgumentError("GetMask takes layer names or a list of them");
                        }
                    }
                    return LayerMask::GetMask(list);
                })
        .Static("SetLayerName", &LayerMask::SetLayerName);
}

void BindColliders(Script::Types& types) {
    types.Class<Collider, Component>("Engine.Collider")
        .Setting("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("bounds", &Collider::GetBounds)
        .Property("attachedRigidbody", &Collider::AttachedRigidbody)
        .Method("ClosestPoint", [](const Collider& c, const Vector3& p) { return c.ClosestPoint(p); })
        .Method("Raycast", [](const Collider& c, Script::Stack ray, float maxDistance) {
            RaycastHit hit;
            // The ray comes in as a raw stack position, which also supplies the lua_State that
            // PushHit needs for its results.
            const bool found = c.Raycast(*Script::CheckObject<Ray>(ray.L, ray.index, false), hit, maxDistance);
            return PushHit(ray.L, found, hit);
        });
    // Center and size go through their setters, not straight to the fields, because the setters
    // call ShapeChanged; a direct write would skip that.
    types.Class<BoxCollider, Collider>("Engine.BoxCollider")
        .Setting("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Setting("size", &BoxCollider::Size, &BoxCollider::SetSize);
    types.Class<SphereCollider, Collider>("Engine.SphereCollider")
        .Setting("center", &SphereCollider::Center, &SphereCollider::SetCenter)
        .Setting("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    types.Class<Rigidbody, Component>("Engine.Rigidbody")
        .Setting("isKinematic", &Rigidbody::isKinematic)
        .Setting("useGravity", &Rigidbody::useGravity)
        .Setting("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Field("velocity", &Rigidbody::velocity);
}

// Both script forms of Raycast end here, one with a ray it was given and one with a ray built from
// origin and direction. The hit is pushed on a miss as well, so the number of results never
// varies.
Script::Pushed RaycastForScripts(lua_State* L, const Ray& ray, float maxDistance, int32_t mask,
                                 QueryTriggerInteraction q) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, maxDistance, mask, q);
    return PushHit(L, found, hit);
}

// The sphere counterpart of RaycastForScripts, with the same pair of results. The radius comes
// right after the ray, ahead of the hit.
Script::Pushed SphereCastForScripts(lua_State* L, const Ray& ray, float radius, float maxDistance, int32_t mask,
                                    QueryTriggerInteraction q) {
    RaycastHit hit;
    const bool found = Physics::SphereCast(ray, radius, hit, maxDistance, mask, q);
    return PushHit(L, found, hit);
}

void BindQueries(Script::Types& types) {
    types.Value<RaycastHit>("Engine.RaycastHit")
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Property("collider", &RaycastHit::GetCollider)
        .Property("transform", &RaycastHit::GetTransform)
        .Property("rigidbody", &RaycastHit::GetRigidbody);
    types.Enum<QueryTriggerInteraction>("Engine.QueryTriggerInteraction");
    // Shared defaults for the distance, mask and trigger arguments that end these signatures:
    // Raycast(ray) reaches to infinity on the default layers, while Raycast(ray, 10) changes the
    // distance alone. OverlapSphere and CheckSphere take no distance and so have their own lists;
    // OverlapSphere starts from all layers, CheckSphere from the default raycast ones.
    const auto all = Defaults(Mathf::Infinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    types.Class<Physics>("Engine.Physics")
        .StaticProperty("IgnoreRaycastLayer", [] { return Physics::kIgnoreRaycastLayer; })
        .StaticProperty("DefaultRaycastLayers", [] { return Physics::kDefaultRaycastLayers; })
        .StaticProperty("AllLayers", [] { return Physics::kAllLayers; })
        .StaticProperty("queriesHitTriggers", &Physics::QueriesHitTriggers, &Physics::SetQueriesHitTriggers)
        .StaticProperty("queriesHitBackfaces", &Physics::QueriesHitBackfaces, &Physics::SetQueriesHitBackfaces)
        // Declared before the ray form, whose first argument is read by hand and so fits anything.
        .Static(
            "Raycast",
            [](Script::Stack origin, const Vector3& direction, float maxDistance, int32_t mask,
               QueryTriggerInteraction q) {
                // The second argument tells the two forms apart: a Vector3 direction here, a
                // number in the ray form. A new overload has to keep such a difference in an
                // argument that is typed.
                const Ray ray(*Script::CheckObject<Vector3>(origin.L, origin.index, false), direction);
                return RaycastForScripts(origin.L, ray, maxDistance, mask, q);
            },
            all)
        .Static(
            "Raycast",
            [](Script::Stack ray, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
                return RaycastForScripts(ray.L, *Script::CheckObject<Ray>(ray.L, ray.index, false), maxDistance, mask,
                                         q);
            },
            all)
        .Static("RaycastAll", &Physics::RaycastAll, all)
        .Static(
            "SphereCast",
            [](Script::Stack origin, float radius, const Vector3& direction, float maxDistance, int32_t mask,
               QueryTriggerInteraction q) {
                // Here the third argument decides, as both forms have the radius second:
                // SphereCast(ray, 0.5, 10) has a number where this form needs a direction, so it
                // falls to the ray form declared next.
                const Ray ray(*Script::CheckObject<Vector3>(origin.L, origin.index, false), direction);
                return SphereCastForScripts(origin.L, ray, radius, maxDistance, mask, q);
            },
            all)
        .Static(
            "SphereCast",
            [](Script::Stack ray, float radius, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
                return SphereCastForScripts(ray.L, *Script::CheckObject<Ray>(ray.L, ray.index, false), radius,
                                            maxDistance, mask, q);
            },
            all)
        .Static("OverlapSphere", &Physics::OverlapSphere,
                Defaults(Physics::kAllLayers, QueryTriggerInteraction::UseGlobal))
        .Static("CheckSphere", &Physics::CheckSphere,
                Defaults(Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal));
}

}  // namespace

// The entry point for the whole module; the helpers above are local to this unit and are reached
// only through it.
void BindPhysics(Script::Types& types) {
    BindLayers(types);
    BindColliders(types);
    BindQueries(types);
}

}  // namespace Engine
