#pragma once
/// Tasks and routines in scripts. A task reaches Lua as an `Engine.Task`, whose `Then(f)` calls
/// `f(result, error)` once it has ended; a routine as an `Engine.Routine`, which a component's
/// StartRoutine takes over (a routine starts only once).
#include <memory>
#include <typeinfo>

#include "core/task.h"
#include "script/convert.h"

namespace Engine::Script {

class ScriptTask {
public:
    std::shared_ptr<Engine::Detail::TaskStateBase> state;
    const std::type_info* resultType = nullptr;
    void (*pushResult)(lua_State* L, Engine::Detail::TaskStateBase& state) = nullptr;

    bool IsDone() const { return state && state->done; }
    bool IsFaulted() const { return IsDone() && state->error; }
    /// The error's message, or the empty text.
    std::string ErrorText() const;
    /// Calls `callback(result, error)` in the loop's ready pass once the task has ended.
    void Then(const LuaFunction& callback) const;
};

class ScriptRoutine {
public:
    Routine routine;
};

template <class T>
struct Convert<Task<T>> {
    static void Push(lua_State* L, const Task<T>& task) {
        if (!task.Valid()) {
            lua_pushnil(L);
            return;
        }
        auto box = std::make_shared<ScriptTask>();
        box->state = task.GetState();
        box->resultType = &typeid(T);
        box->pushResult = [](lua_State* S, Engine::Detail::TaskStateBase& base) {
            if constexpr (std::is_void_v<T>) {
                lua_pushnil(S);
            } else {
                auto& typed = static_cast<Engine::Detail::TaskState<T>&>(base);
                if (typed.value) {
                    Convert<Bare<T>>::Push(S, *typed.value);
                } else {
                    lua_pushnil(S);
                }
            }
        };
        Convert<std::shared_ptr<ScriptTask>>::Push(L, box);
    }
    static Task<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        const ScriptTask* box = CheckObject<ScriptTask>(L, i, false);
        if (*box->resultType != typeid(T)) ArgumentFailure(L, i, "a task of another result type");
        return Task<T>(std::static_pointer_cast<Engine::Detail::TaskState<T>>(box->state));
    }
    static bool Fits(lua_State* L, int i) { return FitsObject<ScriptTask>(L, i, true); }
};

template <>
struct Convert<Routine> {
    static void Push(lua_State* L, Routine& routine) {
        auto box = std::make_shared<ScriptRoutine>();
        box->routine = std::move(routine);
        Convert<std::shared_ptr<ScriptRoutine>>::Push(L, box);
    }
    static Routine Check(lua_State* L, int i) {
        ScriptRoutine* box = CheckObject<ScriptRoutine>(L, i, false);
        if (!box->routine.Valid())
            RaiseError(L, "argument #" + std::to_string(i) + ": the routine has already started");
        return std::move(box->routine);
    }
    static bool Fits(lua_State* L, int i) { return FitsObject<ScriptRoutine>(L, i, false); }
};

}  // namespace Engine::Script
