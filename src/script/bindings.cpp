/*
 * Registers the script layer's basic types with Lua and supplies the parts of the proxies and
 * tasks that talk to the Lua API. BindScriptTypes runs one function per group, and each builder
 * chain writes its members into that class's registry entry. Most lambdas are thin adapters that
 * settle an overload, a default or a return by value, while the binding layer converts the Lua
 * arguments. Tasks carry control the other way: Then keeps a Lua function, and a later run pushes
 * the outcome back into Lua.
 */
#include "script/bindings.h"

#include "core/cancellation.h"
#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/quaternion.h"
#include "core/math/ray.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "core/time.h"
#include "script/class_builder.h"

namespace Engine::Script {

// ---- Proxies and tasks -----------------------------------------------------------------------

void EventProxy::CheckOwner(lua_State* L) const {
    // The proxy refers to an event inside its owner, so a script that kept the proxy after the
    // owner died has to be stopped before that memory is touched.
    if (!owner_.Alive()) RaiseError(L, "the object that holds this event has been destroyed");
}

// The same guard for lists and maps: a view is not a copy, so it has nothing to read once the
// owner is gone.
void ContainerView::CheckOwner(lua_State* L) const {
    if (!owner_.Alive()) RaiseError(L, "the object that holds this list has been destroyed");
}

// Gives the message of a failed task, and an empty string for one that has not failed.
std::string ScriptTask::ErrorText() const {
    if (!IsFaulted()) return {};
    try {
        // An exception_ptr cannot be inspected directly, so it is rethrown into a catch to reach
        // what(). The early return above matters because rethrowing a null pointer is undefined.
        std::rethrow_exception(state->error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Calls back with (result, nil) on success and (nil, message) on failure. Scripts should test the
// second argument, since even an empty message counts as true in Lua. An empty task or an invalid
// callback is ignored without an error.
void ScriptTask::Then(const LuaFunction& callback) const {
    if (!state || !callback.Valid()) return;
    // Set when the callback is registered, not when it runs, so it holds even if the Lua
    // environment is gone by then.
    state->observed = true;
    // Captures the shared state and the push function rather than this, because the ScriptTask
    // object may be gone before the task finishes.
    auto run = [state = state, push = pushResult, callback] {
        lua_State* L = callback.Push();
        if (!L) return;  // the environment is gone
        LuaEnv::CallScope scope(L);
        if (state->error) {
            lua_pushnil(L);
            // A temporary wrapper around the same state, made to reuse ErrorText.
            ScriptTask task{state, nullptr, nullptr};
            const std::string error = task.ErrorText();
            // Lua makes its own copy of the bytes, so the local string may die after this.
            lua_pushlstring(L, error.data(), error.size());
        } else {
            // Must leave exactly one value on the stack: with the nil below it makes up the two
            // arguments announced to ProtectedCall.
            push(L, *state);
            lua_pushnil(L);
        }
        LuaEnv::ProtectedCall(L, 2, 0);
    };
    // A finished task hands the callback to the main loop instead of calling it here, so the
    // script that called Then is not re-entered from within that call. A pending task queues it
    // behind the callbacks registered earlier.
    if (state->done) {
        Loop::Main().Defer(std::move(run));
    } else {
        state->callbacks.push_back(std::move(run));
    }
}

namespace {

// None of these four classes is given a constructor, so scripts receive instances from the host
// and cannot make their own.
void BindProxies(Types& types) {
    types.Class<ScriptTask>("Engine.Task")
        .Method("Then", &ScriptTask::Then)
        .Property("IsDone", &ScriptTask::IsDone)
        .Property("IsFaulted", &ScriptTask::IsFaulted)
        .Property("Error", &ScriptTask::ErrorText);
    // Started means that the wrapper no longer holds a valid routine, so an empty wrapper reads as
    // started too.
    types.Class<ScriptRoutine>("Engine.Routine").Property("IsStarted", [](const ScriptRoutine& r) {
        return !r.routine.Valid();
    });
    // Stack passes the state and the stack index, so the proxy reads the Lua function itself
    // instead of receiving a converted value.
    types.Class<EventProxy>("Engine.Event")
        .Method("Add", [](EventProxy& e, Stack f) { e.Add(f.L, f.index); })
        .Method("Remove", [](EventProxy& e, Stack f) { e.Remove(f.L, f.index); })
        .Property("Count", &EventProxy::Count);
    // Lets a view be used like a table: indexing, assignment, the length operator and pairs all
    // reach the live container through these metamethods.
    types.Class<ContainerView>("Engine.ContainerView")
        .Meta("__index",
              [](ContainerView& v, Stack key) {
                  // Get pushes its result itself; Pushed{1} only reports how many values are
                  // waiting on the stack.
                  v.Get(key.L, key.index);
                  return Pushed{1};
              })
        .Meta("__newindex", [](ContainerView& v, Stack key, Stack value) { v.Set(key.L, key.index, value.index); })
        .Meta("__len", [](const ContainerView& v) { return v.Length(); })
        .Meta("__pairs", [](Stack self) {
            // A generic for loop needs an iterator, a state and a first key: here the function,
            // the view and nil. The iterator is a plain C function without upvalues, so the view
            // has to travel as its first argument.
            lua_State* L = self.L;
            lua_pushcfunction(L, [](lua_State* S) {
                // Checked on every step, since a script can keep the iterator and call it with
                // other arguments.
                auto* view = CheckObject<ContainerView>(S, 1, false);
                // Next reads the previous key at index 2 and must leave the following key and
                // value on top. Returning no values gives the loop a nil key, which ends it.
                return view->Next(S, 2) ? 2 : 0;
            });
            lua_pushvalue(L, self.index);
            lua_pushnil(L);
            return Pushed{3};
        });
}

// ---- Values ----------------------------------------------------------------------------------

template <class V>
void VectorOperators(ClassBuilder<V>& c) {
    // Instantiated for all three vector sizes, so it may use only what each of them offers.
    // Multiplication is declared twice because Lua passes operands in written order: v * 2 arrives
    // as (vector, number) and 2 * v as (number, vector). Lua asks __eq only when both operands are
    // userdata, so v == nil is false without a call. Normalize changes the vector it is called on,
    // while normalized returns a new one.
    c.Meta("__add", [](const V& a, const V& b) { return a + b; })
        .Meta("__sub", [](const V& a, const V& b) { return a - b; })
        .Meta("__mul", [](const V& a, float k) { return a * k; })
        .Meta("__mul", [](float k, const V& a) { return a * k; })
        .Meta("__div", [](const V& a, float k) { return a / k; })
        .Meta("__unm", [](const V& a) { return -a; })
        .Meta("__eq", [](const V& a, const V& b) { return a == b; })
        .Property("magnitude", [](const V& v) { return v.magnitude(); })
        .Property("sqrMagnitude", [](const V& v) { return v.sqrMagnitude(); })
        .Property("normalized", [](const V& v) { return v.normalized(); })
        .Method("Normalize", [](V& v) { v.Normalize(); })
        .Static("Dot", [](const V& a, const V& b) { return V::Dot(a, b); })
        .Static("Distance", [](const V& a, const V& b) { return V::Distance(a, b); })
        .Static("Lerp", [](const V& a, const V& b, float t) { return V::Lerp(a, b, t); })
        .Static("LerpUnclamped", [](const V& a, const V& b, float t) { return V::LerpUnclamped(a, b, t); })
        .Static("MoveTowards", [](const V& a, const V& b, float d) { return V::MoveTowards(a, b, d); })
        .Static("Scale", [](const V& a, const V& b) { return V::Scale(a, b); })
        .Static("Min", [](const V& a, const V& b) { return V::Min(a, b); })
        .Static("Max", [](const V& a, const V& b) { return V::Max(a, b); })
        .Method("ToString", [](const V& v) { return v.ToString(); });
}

// Now and UtcNow are getters, so each read takes the time afresh; a script that compares against
// one moment should keep the value in a local. FromUnixMicros counts millionths of a second, so
// 1500000 means 1.5 seconds after the epoch. Lua evaluates a > b as b < a, so __lt serves both.
void BindDateTime(Types& types) {
    types.Value<DateTime>("Engine.DateTime")
        .StaticProperty("Now", [] { return DateTime::Now(); })
        .StaticProperty("UtcNow", [] { return DateTime::UtcNow(); })
        .Static(
            "FromUnixMicros", [](int64_t micros, bool local) { return DateTime::FromUnixMicros(micros, local); },
            Defaults(false))
        .Property("Year", &DateTime::Year)
        .Property("Month", &DateTime::Month)
        .Property("Day", &DateTime::Day)
        .Property("Hour", &DateTime::Hour)
        .Property("Minute", &DateTime::Minute)
        .Property("Second", &DateTime::Second)
        .Property("Millisecond", &DateTime::Millisecond)
        .Property("IsLocal", &DateTime::IsLocal)
        .Property("UnixMicros", &DateTime::UnixMicros)
        .Method("AddSeconds", &DateTime::AddSeconds)
        .Method("SecondsSince", &DateTime::SecondsSince)
        .Method(
            "ToString",
            [](const DateTime& d, const std::optional<std::string>& pattern) {
                // Only a missing pattern selects the plain form; an empty string is still a
                // pattern and is passed on.
                return pattern ? d.ToString(*pattern) : d.ToString();
            },
            Defaults(std::nullopt))
        .Meta("__eq", [](const DateTime& a, const DateTime& b) { return a == b; })
        .Meta("__lt", [](const DateTime& a, const DateTime& b) { return a < b; });
}

void BindVectors(Types& types) {
    // The builder is kept in a variable because VectorOperators takes it by non-const reference,
    // to which a temporary cannot bind.
    auto v2 = types.Value<Vector2>("Engine.Vector2");
    // Missing trailing numbers become 0: Vector2(3) gives (3, 0).
    v2.Constructor([](float x, float y) { return Vector2(x, y); }, Defaults(0.0f, 0.0f));
    v2.Field("x", &Vector2::x).Field("y", &Vector2::y);
    VectorOperators(v2);
    v2.StaticProperty("zero", [] { return Vector2::zero; })
        .StaticProperty("one", [] { return Vector2::one; })
        .StaticProperty("up", [] { return Vector2::up; })
        .StaticProperty("down", [] { return Vector2::down; })
        .StaticProperty("left", [] { return Vector2::left; })
        .StaticProperty("right", [] { return Vector2::right; })
        .Static("Angle", [](const Vector2& a, const Vector2& b) { return Vector2::Angle(a, b); });

    auto v3 = types.Value<Vector3>("Engine.Vector3");
    v3.Constructor([](float x, float y, float z) { return Vector3(x, y, z); }, Defaults(0.0f, 0.0f, 0.0f));
    v3.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    VectorOperators(v3);
    // The constants are returned by value, so a script that changes what it got from Vector3.zero
    // alters its own copy and not the constant.
    v3.StaticProperty("zero", [] { return Vector3::zero; })
        .StaticProperty("one", [] { return Vector3::one; })
        .StaticProperty("up", [] { return Vector3::up; })
        .StaticProperty("down", [] { return Vector3::down; })
        .StaticProperty("left", [] { return Vector3::left; })
        .StaticProperty("right", [] { return Vector3::right; })
        .StaticProperty("forward", [] { return Vector3::forward; })
        .StaticProperty("back", [] { return Vector3::back; })
        .Static("Cross", [](const Vector3& a, const Vector3& b) { return Vector3::Cross(a, b); })
        .Static("Angle", [](const Vector3& a, const Vector3& b) { return Vector3::Angle(a, b); })
        .Static("Project", [](const Vector3& a, const Vector3& n) { return Vector3::Project(a, n); })
        .Static("ProjectOnPlane", [](const Vector3& a, const Vector3& n) { return Vector3::ProjectOnPlane(a, n); })
        .Static("Reflect", [](const Vector3& a, const Vector3& n) { return Vector3::Reflect(a, n); });

    auto v4 = types.Value<Vector4>("Engine.Vector4");
    v4.Constructor([](float x, float y, float z, float w) { return Vector4(x, y, z, w); },
                   Defaults(0.0f, 0.0f, 0.0f, 0.0f));
    v4.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
    VectorOperators(v4);
}

void BindRotationsAndColours(Types& types) {
    // The defaults 0, 0, 0, 1 make Quaternion() the identity rotation. Euler and __mul each have
    // two overloads, told apart by argument: q * q combines rotations, while q * v rotates a
    // vector.
    types.Value<Quaternion>("Engine.Quaternion")
        .Constructor([](float x, float y, float z, float w) { return Quaternion(x, y, z, w); },
                     Defaults(0.0f, 0.0f, 0.0f, 1.0f))
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Property("eulerAngles", [](const Quaternion& q) { return q.eulerAngles(); })
        .Property("normalized", [](const Quaternion& q) { return q.normalized(); })
        .StaticProperty("identity", [] { return Quaternion::identity; })
        .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .Static("Euler", [](const Vector3& e) { return Quaternion::Euler(e); })
        .Static("AngleAxis", [](float angle, const Vector3& axis) { return Quaternion::AngleAxis(angle, axis); })
        .Static(
            "LookRotation", [](const Vector3& f, const Vector3& up) { return Quaternion::LookRotation(f, up); },
            Defaults(Vector3::up))
        .Static("FromToRotation", [](const Vector3& a, const Vector3& b) { return Quaternion::FromToRotation(a, b); })
        .Static("Inverse", [](const Quaternion& q) { return Quaternion::Inverse(q); })
        .Static("Slerp", [](const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); })
        .Static("Lerp", [](const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Lerp(a, b, t); })
        .Static("Angle", [](const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); })
        .Static("RotateTowards",
                [](const Quaternion& a, const Quaternion& b, float d) { return Quaternion::RotateTowards(a, b, d); })
        .Meta("__mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
        .Meta("__mul", [](const Quaternion& q, const Vector3& v) { return q * v; })
        .Meta("__eq", [](const Quaternion& a, const Quaternion& b) { return a == b; });

    // Only alpha has a default, so Color(1, 0, 0) is an opaque red, while red, green and blue must
    // be given.
    types.Value<Color>("Engine.Color")
        .Constructor([](float r, float g, float b, float a) { return Color(r, g, b, a); }, Defaults(1.0f))
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .StaticProperty("white", [] { return Color::white; })
        .StaticProperty("black", [] { return Color::black; })
        .StaticProperty("red", [] { return Color::red; })
        .StaticProperty("green", [] { return Color::green; })
        .StaticProperty("blue", [] { return Color::blue; })
        .StaticProperty("clear", [] { return Color::clear; })
        .Static("Lerp", [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); })
        .Meta("__eq", [](const Color& a, const Color& b) { return a == b; });

    // Trailing arguments default to 0, so Rect(10, 20) has a position but no area.
    types.Value<Rect>("Engine.Rect")
        .Constructor([](float x, float y, float w, float h) { return Rect(x, y, w, h); },
                     Defaults(0.0f, 0.0f, 0.0f, 0.0f))
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Method("Contains", [](const Rect& r, const Vector2& p) { return r.Contains(p); })
        .Method("Overlaps", [](const Rect& r, const Rect& o) { return r.Overlaps(o); });
}

void BindShapes(Types& types) {
    // The direction has a setter of its own to keep it normalised: after assigning (0, 0, 5) it
    // reads back as (0, 0, 1). The getter returns a copy, so ray.direction.x = 1 does not reach
    // the ray; assign a whole vector instead.
    types.Value<Ray>("Engine.Ray")
        .Constructor([](const Vector3& origin, const Vector3& direction) { return Ray(origin, direction); })
        .Field("origin", &Ray::origin)
        .Property(
            "direction", [](const Ray& r) { return r.direction; },
            [](Ray& r, const Vector3& d) { r.direction = d.normalized(); })
        .Method("GetPoint", [](const Ray& r, float distance) { return r.GetPoint(distance); })
        .Method("ToString", [](const Ray& r) { return r.ToString(); });

    // The constructors are told apart by their arguments: a number in second place selects the
    // distance form, and three vectors select the form from points. The normal and distance have
    // no setters, so a script that needs another plane makes a new one.
    types.Value<Plane>("Engine.Plane")
        .Constructor([](const Vector3& normal, const Vector3& point) { return Plane(normal, point); })
        .Constructor([](const Vector3& normal, float distance) { return Plane(normal, distance); })
        .Constructor([](const Vector3& a, const Vector3& b, const Vector3& c) { return Plane(a, b, c); })
        .Property("normal", [](const Plane& p) { return p.normal; })
        .Property("distance", [](const Plane& p) { return p.distance; })
        .Method("GetDistanceToPoint", [](const Plane& p, const Vector3& v) { return p.GetDistanceToPoint(v); })
        .Method("GetSide", [](const Plane& p, const Vector3& v) { return p.GetSide(v); })
        .Method("ClosestPointOnPlane", [](const Plane& p, const Vector3& v) { return p.ClosestPointOnPlane(v); })
        .Method("Raycast", [](const Plane& p, const Ray& ray, float& enter) { return p.Raycast(ray, enter); })
        .Method("ToString", [](const Plane& p) { return p.ToString(); });

    // Writing size goes through SetSize, while center and extents are stored directly. The min and
    // max corners are read-only; a script moves or grows the box through the other members or
    // Encapsulate.
    types.Value<Bounds>("Engine.Bounds")
        .Constructor([](const Vector3& center, const Vector3& size) { return Bounds(center, size); })
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property(
            "size", [](const Bounds& b) { return b.size(); }, [](Bounds& b, const Vector3& s) { b.SetSize(s); })
        .Property("min", [](const Bounds& b) { return b.min(); })
        .Property("max", [](const Bounds& b) { return b.max(); })
        .Method("Contains", [](const Bounds& b, const Vector3& p) { return b.Contains(p); })
        .Method("Intersects", [](const Bounds& b, const Bounds& o) { return b.Intersects(o); })
        .Method("ClosestPoint", [](const Bounds& b, const Vector3& p) { return b.ClosestPoint(p); })
        .Method("Encapsulate", [](Bounds& b, const Vector3& p) { b.Encapsulate(p); })
        .Method("ToString", [](const Bounds& b) { return b.ToString(); });
}

/// A cancellation source that a host object owns; a copy in a script shares its state.
void BindCancellation(Types& types) {
    // No constructor is declared, so scripts can cancel or query a source they were given but not
    // create one.
    types.Value<CancellationSource>("Engine.CancellationSource")
        .Method("Cancel", &CancellationSource::Cancel)
        .Property("IsCancellationRequested", &CancellationSource::IsCancellationRequested);
}

}  // namespace

// No class here names a base, so no inheritance order binds these calls. A class declared with a
// base must come after it, or Types::Class throws.
void BindScriptTypes(Types& types) {
    BindProxies(types);
    BindVectors(types);
    BindRotationsAndColours(types);
    BindShapes(types);
    BindDateTime(types);
    BindCancellation(types);
}

}  // namespace Engine::Script
