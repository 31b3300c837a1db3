/*
 * Binds a small host model of animals to Lua and checks from both sides that scripts and host code
 * agree on objects, values, events and errors. Declare registers the model once in the global type
 * registry; the Binding fixture then gives each test a new Lua environment and shuts the main loop
 * down afterwards. Tests run chunks through Eval or ErrorOf, and several hand a host object to Lua
 * through the static Dog::Instance, which they clear again at the end. Callbacks go the other way,
 * from a host delegate, event or task into a Lua function.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/event.h"
#include "core/handle.h"
#include "core/loop.h"
#include "core/math/vector.h"
#include "script/bindings.h"
#include "script/class_builder.h"
#include "script/env.h"

namespace Engine::Script {
namespace {

// ---- A small host model that exercises every kind of member ----

KORVANE_ENUM(Mood, int32_t, Calm = 0, Happy = 1, Angry = 5);

class Animal : public std::enable_shared_from_this<Animal> {
public:
    virtual ~Animal() = default;
    virtual std::string Speak() const { return "..."; }
    std::string name = "animal";
    // Only the constructors of Dog raise this; a plain Animal is not counted.
    static int created;
};
int Animal::created = 0;

class Dog : public Animal {
public:
    // Leaves name at the base class's "animal", which a script sees after calling the class
    // without arguments.
    Dog() { ++created; }
    explicit Dog(std::string n) {
        name = std::move(n);
        ++created;
    }
    std::string Speak() const override { return name + " barks"; }
    int Add(int a, int b) const { return a + b; }
    int Feel(Mood mood) const { return static_cast<int>(mood); }
    // The extra 0.5 shows which overload ran: Add(1, 2) must give 3 through the int version, while
    // Add(1.5, 2) gives 4.0 here instead of 3.5.
    double Add(double a, double b) const { return a + b + 0.5; }
    std::string Greet(const std::string& who, bool loud) const { return loud ? "HI " + who : "hi " + who; }
    // The two reference parameters reach Lua as further results behind the bool, so a script
    // passes only index. For 30012, x is 12, y is 3 and the result is true.
    bool Split(int index, int& x, int& y) const {
        x = index % 10000;
        y = index / 10000;
        return index >= 0;
    }
    void Fail() const { throw ArgumentError("no walk today"); }
    float Sum3(float a, float b, float c) const { return a + b + c; }
    Vector3 Move(const Vector3& by) const { return by * 2; }
    Vector3 Offset(const Vector3& from, const Vector3& by) const { return from + by; }
    void Call(const Delegate<int(int)>& f) { last = f(21); }
    // The task stays pending until a result is set on source, which lets a test attach its
    // callback first.
    Task<std::string> Fetch() { return source.GetTask(); }
    std::shared_ptr<Dog> Friend() { return friend_; }
    // Assigns the whole map, so earlier entries are dropped rather than merged.
    void Remember(const std::map<std::string, std::string>& more) { notes = more; }

    std::vector<std::string> tricks{"sit"};
    std::map<std::string, std::string> notes;
    Event<const std::string&> onBark;
    int last = 0;
    TaskSource<std::string> source;
    std::shared_ptr<Dog> friend_;
    // Outlives any single test, so a test that sets it resets it at the end; otherwise the dog
    // would stay alive into the next one.
    static std::shared_ptr<Dog> Instance;
};
std::shared_ptr<Dog> Dog::Instance;

// Destroy gives up the handle while the object's memory stays valid, so a test can check that Lua
// goes by the handle and not by the bare pointer.
struct Node : Handled {
    void Destroy() { ReleaseHandle(); }
    int Hits() const { return hits; }
    int hits = 3;
};

// The registry is global while the fixture calls this for each test, so the flag lets only the
// first call in a process register the names.
void Declare() {
    static bool done = false;
    if (done) return;
    done = true;
    Types& types = Types::Global();
    BindScriptTypes(types);
    types.Class<Animal>("Korvane.Animal").Method("Speak", &Animal::Speak).Field("name", &Animal::name);
    // Naming Animal as the base makes Speak and name available on a Dog. Each Add needs its cast
    // because &Dog::Add alone does not say which overload is meant; both then share one Lua name.
    // Defaults supplies trailing arguments that a script leaves out.
    types.Class<Dog, Animal>("Korvane.Zoo.Dog")
        .Constructor<>()
        .Constructor<std::string>()
        .Method("Add", static_cast<int (Dog::*)(int, int) const>(&Dog::Add))
        .Method("Add", static_cast<double (Dog::*)(double, double) const>(&Dog::Add))
        .Method("Greet", &Dog::Greet, Defaults(false))
        .Method("Split", &Dog::Split)
        .Method("Feel", &Dog::Feel)
        .Method("Fail", &Dog::Fail)
        .Method("Sum3", &Dog::Sum3)
        .Method("Move", &Dog::Move)
        .Method("Offset", &Dog::Offset, Defaults(Vector3(0, 1, 0)))
        .Method("Call", &Dog::Call)
        .Method("Fetch", &Dog::Fetch)
        .Method("Friend", &Dog::Friend)
        .Method("Remember", &Dog::Remember)
        .Field("tricks", &Dog::tricks)
        .Field("notes", &Dog::notes)
        .Event("onBark", &Dog::onBark)
        .StaticField("Instance", &Dog::Instance)
        .StaticField("created", &Animal::created)
        .Static("Twice", [](int v) { return v * 2; });
    types.Enum<Mood>("Korvane.Zoo.Mood");
    // The same C++ enum is registered under two Lua names, and scripts read Angry as 5 through
    // either.
    types.Enum<Mood>("Korvane.Zoo.Dog.Mood");  // declared inside the class
    // A method in C++ but a property for scripts, read as node.Hits without a call.
    types.Class<Node>("Korvane.Node").Property("Hits", &Node::Hits);
}

class Binding : public ::testing::Test {
protected:
    Binding() {
        Declare();
        env = LuaEnv::Create();
    }
    // A destructor's body runs before the members are destroyed, so the loop is shut down while
    // the fixture still holds env.
    ~Binding() override { Loop::Main().Shutdown(); }
    // Keeps only the first result. A chunk that returns nothing gives a default Value, so plain
    // statements can be run through this too. A LuaError is not caught here and fails the test.
    Value Eval(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? Value() : results.front();
    }
    // Returns the message without the traceback. The text for a chunk that succeeds matches none
    // of the expected messages, so a missing error fails the caller's check.
    std::string ErrorOf(const std::string& code) {
        try {
            env->DoString(code);
        } catch (const LuaError& e) {
            return e.Message();
        }
        return "no error";
    }
    std::shared_ptr<LuaEnv> env;
};

TEST_F(Binding, ClassesAreReachedByNamespaceAndConstructedByCalling) {
    EXPECT_EQ(Eval("local d = Korvane.Zoo.Dog('rex') return d:Speak()").AsString(), "rex barks");
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog().name").AsString(), "animal");
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog.Twice(21)").AsInteger(), 42);
    EXPECT_EQ(Eval("return Korvane.Zoo.Mood.Angry").AsInteger(), 5);
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog():Feel(Korvane.Zoo.Mood.Angry)").AsInteger(), 5);
    // An unknown name in a namespace is nil, and so is one on a class; on an instance it is an
    // error, as the list of error cases further down shows.
    EXPECT_TRUE(Eval("return Korvane.Zoo.NoSuchThing == nil").AsBool());
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog.Mood.Angry").AsInteger(), 5);
    EXPECT_TRUE(Eval("return Korvane.Zoo.Dog.NoSuchThing == nil").AsBool());
}

TEST_F(Binding, OverloadsDefaultsAndOutValues) {
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog():Add(1, 2)").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(Eval("return Korvane.Zoo.Dog():Add(1.5, 2)").AsNumber(), 4.0);
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog():Greet('bo')").AsString(), "hi bo");
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog():Greet('bo', true)").AsString(), "HI bo");
    // The out values 12 and 3 combine to 12 * 100 + 3 = 1203; in the wrong order they would give
    // 312.
    EXPECT_EQ(Eval("local ok, x, y = Korvane.Zoo.Dog():Split(30012) return ok and x * 100 + y").AsInteger(), 1203);
}

TEST_F(Binding, FieldsPropertiesAndStaticsReadAndWrite) {
    auto dog = std::make_shared<Dog>("fido");
    Dog::Instance = dog;
    // tricks holds one entry, so Lua index 2 is one past its end and the write appends.
    Eval("local d = Korvane.Zoo.Dog.Instance d.name = 'max' d.tricks[2] = 'roll' d.notes.colour = 'brown'");
    EXPECT_EQ(dog->name, "max");
    EXPECT_EQ(dog->tricks, (std::vector<std::string>{"sit", "roll"}));
    EXPECT_EQ(dog->notes["colour"], "brown");
    // Live views: host changes show at once, and # and pairs work.
    dog->tricks.push_back("beg");
    EXPECT_EQ(Eval("local t = Korvane.Zoo.Dog.Instance.tricks local s = '' for i, v in ipairs(t) do s = s .. v end "
                   "return #t .. s")
                  .AsString(),
              "3sitrollbeg");
    EXPECT_EQ(
        Eval("local n = 0 for k, v in pairs(Korvane.Zoo.Dog.Instance.notes) do n = n + 1 end return n").AsInteger(), 1);
    // A table handed to a map parameter is copied; number keys become text without upsetting the walk.
    Eval("Korvane.Zoo.Dog.Instance:Remember({[1] = 'one', [2] = 'two', three = '3'})");
    // The earlier colour entry is gone because Remember replaces the map; a merge would leave four
    // entries.
    EXPECT_EQ(dog->notes.size(), 3u);
    EXPECT_EQ(dog->notes["2"], "two");
    Eval("Korvane.Zoo.Dog.Instance = nil");
    EXPECT_EQ(Dog::Instance, nullptr);
    Dog::Instance.reset();
}

TEST_F(Binding, OneHostObjectIsOneLuaValueAndInheritsItsBaseMembers) {
    auto dog = std::make_shared<Dog>("a");
    // A dog that owns itself is a reference cycle. The reset of friend_ at the end breaks it;
    // without that the object would never be freed.
    dog->friend_ = dog;
    Dog::Instance = dog;
    // rawequal ignores metamethods, so this holds only if both lookups yield the very same Lua
    // value and not two wrappers that compare equal.
    EXPECT_TRUE(Eval("local d = Korvane.Zoo.Dog.Instance return d == d:Friend() and rawequal(d, d:Friend())").AsBool());
    EXPECT_EQ(Eval("return Korvane.Zoo.Dog.Instance.name").AsString(), "a");  // declared on Animal
    dog->friend_.reset();
    Dog::Instance.reset();
}

TEST_F(Binding, WrongArgumentsDestroyedObjectsAndHostErrorsAreLuaErrorsNamingTheMember) {
    // Argument numbers count the object before the colon as #1, so the 'x' written second in Sum3
    // is reported as #3. Calling Sum3 with a dot puts the integer 1 in the object's place. 2^40 is
    // a whole number, but too large for the int that Split takes.
    const std::pair<const char*, const char*> cases[] = {
        {"Korvane.Zoo.Dog():Sum3(1, 'x', 3)", "Korvane.Zoo.Dog.Sum3: argument #3: number expected, got string"},
        {"Korvane.Zoo.Dog():Fail()", "Korvane.Zoo.Dog.Fail: no walk today"},
        {"Korvane.Zoo.Dog().Sum3(1, 2, 3)", "Korvane.Zoo.Dog.Sum3: called on integer"},
        {"Korvane.Zoo.Dog():Add('a', {})", "Korvane.Zoo.Dog.Add: no overload takes"},
        {"return Korvane.Zoo.Dog().nothing", "Korvane.Zoo.Dog has no member 'nothing'"},
        {"Korvane.Zoo.Dog():Split(2^40)", "Korvane.Zoo.Dog.Split: argument #2: an integer in range expected"},
        {"Korvane.Zoo.Dog():Feel(3)", "Korvane.Zoo.Dog.Feel: argument #2: a value of Mood expected, got integer"},
        {"Korvane.Zoo.Dog():Move(Korvane.Zoo.Dog())",
         "Korvane.Zoo.Dog.Move: argument #2: Engine.Vector3 expected, got Korvane.Zoo.Dog"},
    };
    for (const auto& [code, expected] : cases) {
        const std::string message = ErrorOf(code);
        EXPECT_NE(message.find(expected), std::string::npos) << code << "\n  gave: " << message;
    }
    Node node;
    env->Globals().Set("node", Value());
    lua_State* L = env->State();
    // PushObject leaves the wrapped node on top of the Lua stack, and lua_setglobal pops it into
    // the global.
    PushObject(L, &node);
    lua_setglobal(L, "node");
    EXPECT_EQ(Eval("return node.Hits").AsInteger(), 3);
    // The variable is still in scope after this, so the error below must come from the released
    // handle.
    node.Destroy();
    EXPECT_NE(ErrorOf("return node.Hits").find("Korvane.Node.Hits: the object has been destroyed"), std::string::npos);
}

TEST_F(Binding, ValuesAreCopiedAndKeepTheirOperators) {
    EXPECT_TRUE(Eval("local v = Engine.Vector3(1, 2, 3) local w = v w.x = 9 return v.x == 9").AsBool());  // one box
    // v + v and v * 2 are separate results, so == has to compare components. The number may stand
    // on either side of the product.
    EXPECT_TRUE(Eval("local v = Engine.Vector3(1, 2, 3) return (v + v) == v * 2 and 2 * v == v * 2").AsBool());
    EXPECT_TRUE(Eval("return Korvane.Zoo.Dog():Move(Engine.Vector3(1, 0, 0)) == Engine.Vector3(2, 0, 0)").AsBool());
    EXPECT_EQ(Eval("return tostring(Engine.Vector3(1, 2, 3))").AsString(), "(1.00, 2.00, 3.00)");
    // The omitted second argument becomes (0, 1, 0), which turns (1, 0, 0) into (1, 1, 0).
    EXPECT_TRUE(Eval("return Korvane.Zoo.Dog():Offset(Engine.Vector3(1, 0, 0)) == Engine.Vector3(1, 1, 0)").AsBool());
    EXPECT_DOUBLE_EQ(Eval("return Engine.Vector3(3, 4, 0).magnitude").AsNumber(), 5.0);
}

TEST_F(Binding, LuaFunctionsBecomeHostCallbacksAndEventsTakeThem) {
    auto dog = std::make_shared<Dog>("b");
    Dog::Instance = dog;
    Eval("Korvane.Zoo.Dog.Instance:Call(function(v) return v * 2 end)");
    EXPECT_EQ(dog->last, 42);
    // f is a global so that the later chunk can give Remove the same function value that Add
    // received.
    Eval("heard = {} f = function(s) heard[#heard + 1] = s end Korvane.Zoo.Dog.Instance.onBark:Add(f)");
    dog->onBark.Invoke("woof");
    Eval("Korvane.Zoo.Dog.Instance.onBark:Remove(f)");
    dog->onBark.Invoke("again");
    EXPECT_EQ(Eval("return #heard .. heard[1]").AsString(), "1woof");
    // A callback registered from a coroutine that has ended still runs on the main state.
    Eval(
        "local co = coroutine.create(function() Korvane.Zoo.Dog.Instance.onBark:Add(function(s) late = s end) end) "
        "coroutine.resume(co)");
    dog->onBark.Invoke("late");
    EXPECT_EQ(Eval("return late").AsString(), "late");
    Dog::Instance.reset();
}

TEST_F(Binding, TasksCallThenWithTheirResultOrError) {
    auto dog = std::make_shared<Dog>("c");
    Dog::Instance = dog;
    Eval("Korvane.Zoo.Dog.Instance:Fetch():Then(function(r, e) got = {r, e} end)");
    dog->source.SetResult("bone");
    // Lets the main loop run what SetResult made ready before the script's table is read.
    Loop::Main().RunReady();
    EXPECT_EQ(Eval("return got[1]").AsString(), "bone");
    EXPECT_TRUE(Eval("return got[2] == nil").AsBool());
    Dog::Instance.reset();
}

TEST_F(Binding, ReferencesGoInertWhenTheEnvironmentIsDisposedEvenFromInside) {
    LuaFunction f = Eval("return function() return 1 end").AsFunction();
    EXPECT_TRUE(f.Valid());
    env->SetGlobal("dispose", Value());
    Types::Global();
    // A host function that disposes its own environment while Lua is still running in it.
    static LuaEnv* target = nullptr;
    // A lambda used as a lua_CFunction cannot capture, so it finds the environment through a
    // static pointer.
    target = env.get();
    lua_pushcfunction(env->State(), [](lua_State*) {
        target->Dispose();
        return 0;
    });
    lua_setglobal(env->State(), "dispose");
    // Disposal happens in the middle of this chunk, yet the chunk must still run to its end and
    // hand back 2.
    auto results = env->DoString("dispose() local x = 1 + 1 return x");  // the chunk finishes
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().AsInteger(), 2);
    EXPECT_TRUE(env->Disposed());
    EXPECT_EQ(env->State(), nullptr);
    EXPECT_FALSE(f.Valid());
    // Calling a reference whose environment is gone gives an empty result list instead of an
    // exception.
    EXPECT_TRUE(f.Call({}).empty());
}

TEST_F(Binding, ErrorsComeBackWithTheirTraceback) {
    try {
        env->DoString("local function inner() error('deep') end inner()", "demo");
        // Reached only when the chunk raised nothing; without it the test would then pass
        // unnoticed.
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.Message().find("deep"), std::string::npos);
        // Lua can list only active calls, so the traceback has to be taken before the failed call
        // unwinds.
        EXPECT_NE(e.Traceback().find("inner"), std::string::npos);
    }
}

}  // namespace
}  // namespace Engine::Script
