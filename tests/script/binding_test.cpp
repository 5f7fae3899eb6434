// How registered classes look from Lua: paths, constructors, members, overloads, statics, enums,
// lists, byte arrays, 64-bit integers, value types, engine objects and delegates.

#include <string>

#include "engine/core/scene_object.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using BindingTest = ScriptFixture;

// Runs short Lua scripts against the registered C++ classes and checks what a script author sees.
// Most checks are Lua asserts inside Run, while tables of wrong uses go through ErrorOf, which
// returns the error text to compare. Where a script changes C++ state, the test then reads that
// state from C++, to show that both sides work on the same object. The cases move from plain
// classes and overloads through values and lists to engine objects, whose boxes can outlive them,
// and to delegates that hold script functions.
TEST_F(BindingTest, ClassesAreReachedByTheirPath) {
  Run(R"lua(
    assert(type(Vantor.Test.Counter) == "table")
    assert(type(Vector3) == "table" and type(SceneObject) == "table")
    assert(Vantor.Test.Mood.Angry == 5 and Vantor.Test.Mood.Calm == 0)
    assert(Vantor.Test.Counter.Kind.B == 2)
  )lua");
}

// Follows one object through its members: 41 is written, Increment makes it 42, and the computed
// property then reads 84. Split shows that one bound call can return several Lua values, here 42,
// 43 and 44. An enum value passes in and out as its number.
TEST_F(BindingTest, ConstructorsFieldsPropertiesAndMethods) {
  Run(R"lua(
    local Counter = Vantor.Test.Counter
    local c = Counter()
    assert(c.value == 0)
    c.value = 41
    c:Increment()
    assert(c.value == 42 and c.doubled == 84 and c.fixed == 7)
    assert(Counter(5).value == 5)
    local a, b, d = c:Split()
    assert(a == 42 and b == 43 and d == 44)
    assert(c:Mood(Vantor.Test.Mood.Angry) == 5)
  )lua");
}

// Conversion goes one way only. In Describe(1, 2) the second argument is a number where a string
// is wanted, so it is taken as "2" and the result is "both 12". Sum('1', 2) is refused, because a
// string is not turned into a number.
TEST_F(BindingTest, OverloadsAreChosenByCountAndType) {
  Run(R"lua(
    local c = Vantor.Test.Counter()
    assert(c:Describe(3) == "int 3")
    assert(c:Describe("x") == "string x")
    assert(c:Describe(1, "y") == "both 1y")
    assert(c:Describe(1, 2) == "both 12")  -- a number is taken for a string
    assert(Vantor.Test.Counter.Sum(1, 2) == 3)
    assert(Vantor.Test.Counter.Sum(1, 2, 3) == 6)
    assert(Vector3(1, 2).y == 2 and Vector3(1, 2).z == 0 and Vector3(1, 2, 3).z == 3)
  )lua");
  // The only overload that takes that many arguments is still refused when an argument does not fit
  // it, with the same words as when several could: a numeric string is no number.
  struct Case {
    const char* code;
    const char* message;
  };
  // The message lists the types of the arguments given, with a bound value named by its class,
  // such as Vector3. Vector3(1) fails as well: there are forms with two and with three numbers,
  // and the empty one, but none with a single number.
  const Case cases[] = {
      {"Vantor.Test.Counter():Describe({})", "test:1: no overload of 'Counter.Describe' takes (table)"},
      {"Vantor.Test.Counter():Describe({}, 'y')", "test:1: no overload of 'Counter.Describe' takes (table, string)"},
      {"Vantor.Test.Counter.Sum('1', 2)", "test:1: no overload of 'Counter.Sum' takes (string, number)"},
      {"Vantor.Test.Counter.Sum(1, 2, Vector3())", "test:1: no overload of 'Counter.Sum' takes (number, number, Vector3)"},
      {"Vector3(1, '2', 3)", "test:1: no overload of 'Vector3.Vector3' takes (number, string, number)"},
      {"Vector3(1)", "test:1: no overload of 'Vector3.Vector3' takes (number)"},
  };
  // The snippet is added to the failure output, since the loop would not otherwise show which case
  // failed.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.code), c.message) << c.code;
}

// A returned object gets the class its method makes, not the class of the receiver. Doubled takes
// the square from 4 sides to 8 and then 16, still as a Square. WithSides belongs to the base and
// makes a Shape, so Doubled reads as nil on its result. The same holds for operators: the sum of
// two vectors shares the metatable of any other Vector3.
TEST_F(BindingTest, NewInstancesHaveTheirOwnClass) {
  Run(R"lua(
    local square = Vantor.Test.Square()
    local bigger = square:Doubled()
    assert(bigger.sides == 8 and bigger:Doubled().sides == 16 and bigger:WithSides(5).sides == 5)
    -- A base class's member called on a derived instance makes a base instance.
    local shape = square:WithSides(3)
    assert(shape.sides == 3 and shape.Doubled == nil and shape:WithSides(6).sides == 6)
    assert(tostring(shape):find("^Vantor.Test.Shape: ") and tostring(bigger):find("^Vantor.Test.Square: "))
    local sum = Vector3(1, 2, 3) + Vector3(1, 1, 1)
    assert(getmetatable(sum) == getmetatable(Vector3()) and sum:Normalize() == nil)
  )lua");
}

// The instance count is compared with an earlier reading and not with a fixed number, because the
// static carries over from whatever ran before in the process.
TEST_F(BindingTest, StaticsReadAndWrite) {
  Run(R"lua(
    local Counter = Vantor.Test.Counter
    assert(Counter.label == "counter")
    Counter.label = "renamed"
    local before = Counter.instances
    local keep = Counter()
    assert(Counter.instances == before + 1)
    Counter.scriptField = 3  -- scripts may add their own fields to a class table
    assert(Counter.scriptField == 3)
  )lua");
  EXPECT_EQ(Counter::label, "renamed");
  // The label belongs to the process and not to the Lua state, so it is put back. Otherwise a
  // repeated run of this test would start with "renamed" and fail its first check of the label.
  Counter::label = "counter";
}

// The values are picked to break careless conversions. The blob has a zero byte in the middle and
// a byte of 255, so its length must stay 4 and not stop at 1. 2^40 + 1 does not fit in 32 bits,
// yet a double holds it exactly, so it must come back unchanged.
TEST_F(BindingTest, ListsBytesAndBigIntegers) {
  Run(R"lua(
    local c = Vantor.Test.Counter()
    c.history = {3, 1, 2}
    local h = c.history
    assert(#h == 3 and h[1] == 3 and h[3] == 2)
    c.blob = "a\0b\255"
    assert(#c.blob == 4 and c.blob == "a\0b\255")
    c.big = 2^40 + 1
    assert(c.big == 1099511627777)
  )lua");
}

// Assignment in Lua shares the box, so writing w.x changes v too, and the sums below start from
// (10, 2, 3): adding (1, 1, 1) gives (11, 3, 4). Operators return new boxes, and == compares
// contents, so two separate vectors with equal numbers are equal. Setting xMax to 30 on a
// rectangle that starts at 0 changes its width to 30 and its centre to 15.
TEST_F(BindingTest, ValueTypesCopyAndOperate) {
  Run(R"lua(
    local v = Vector3(1, 2, 3)
    local w = v
    w.x = 10                      -- the same box: boxes are values held by reference in Lua
    assert(v.x == 10)
    local s = v + Vector3(1, 1, 1)
    assert(s.x == 11 and s.y == 3 and s.z == 4)
    assert((v * 2).y == 4 and (2 * v).y == 4 and (-v).z == -3)
    assert(Vector3(1, 2, 3) == Vector3(1, 2, 3))
    assert(Vector3.Dot(Vector3(1, 0, 0), Vector3(0, 1, 0)) == 0)
    assert(Vector3.up.y == 1 and Vector3().x == 0)
    assert(tostring(Vector2(1, 2.5)) == "(1, 2.5)")
    local r = Rect(0, 0, 10, 20)
    assert(r:Contains(Vector2(5, 5)) and not r:Contains(Vector2(50, 5)))
    r.xMax = 30
    assert(r.width == 30 and r.center.x == 15)
    assert(Color(1, 0, 0, 1) == Color.red)
  )lua");
}

TEST_F(BindingTest, MisuseGivesLuaWording) {
  struct Case {
    const char* code;
    const char* message;
  };
  // The cases cover writes to read-only, unknown and method names, values of the wrong type or
  // range, and method calls with a dot, where the object itself is missing or of another class.
  const Case cases[] = {
      {"Vantor.Test.Counter().fixed = 1", "test:1: 'Counter.fixed' is read-only"},
      {"Vantor.Test.Counter().nothing = 1", "test:1: 'Counter' has no field or property 'nothing'"},
      {"Vantor.Test.Counter().Increment = 1", "test:1: cannot assign to the method 'Counter.Increment'"},
      {"Vantor.Test.Counter().value = 'x'", "test:1: bad argument #1 to 'value' (number expected, got string)"},
      {"Vantor.Test.Counter().value = 1e300", "test:1: bad argument #1 to 'value' (number out of range)"},
      {"Vantor.Test.Counter.Sum(1, nil)", "test:1: no overload of 'Counter.Sum' takes (number, nil)"},
      {"local c = Vantor.Test.Counter(); c.Increment()",
       "test:1: calling 'Increment' on bad self (Counter expected, got no value)"},
      {"local c = Vantor.Test.Counter(); c.Increment(Vector3())",
       "test:1: calling 'Increment' on bad self (Counter expected, got Vector3)"},
      {"Vantor.Test.Counter.label = {}", "test:1: bad argument #1 to 'label' (string expected, got table)"},
      {"Vantor.Test.Counter.instances = 1", "test:1: 'Counter.instances' is read-only"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.code), c.message) << c.code;
  // Reading an unknown name gives nil, although writing to it on an instance is an error. Scripts
  // can therefore test for a member, while a misspelt assignment does not pass unnoticed.
  Run("assert(Vantor.Test.Counter().unknownKey == nil)");
}

// Identity matters here: asking again for a component or transform must give a value equal to the
// first one, or scripts could not compare objects. Short and full class names both find the type,
// and a search for Lamp also counts the derived RedLamp, hence 2. GetChild counts from 0, unlike
// Lua lists, which start at 1.
TEST_F(BindingTest, EngineObjectsKeepTheirIdentityAndClass) {
  Run(R"lua(
    local o = SceneObject("holder")
    assert(o.name == "holder" and o.activeSelf)
    local lamp = o:AddComponent("Vantor.Test.Lamp")
    lamp.brightness = 0.5
    lamp:Toggle()
    assert(lamp.toggles == 1 and lamp:Add(2, 3) == 5)
    assert(o:GetComponent("Lamp") == lamp)               -- one box per object
    assert(lamp.sceneObject == o and lamp.transform == o.transform)
    local red = o:AddComponent("RedLamp")
    assert(red:Color() == "red" and red.brightness == 1)  -- inherited members
    assert(#o:GetComponents("Lamp") == 2)
    local t = o.transform
    t.position = Vector3(1, 2, 3)
    assert(t.position.y == 2)
    local child = SceneObject("child")
    child.transform.parent = t
    assert(t.childCount == 1 and t:GetChild(0) == child.transform and t:Find("child") == child.transform)
    assert(tostring(o) == "holder (SceneObject)")
  )lua");
  engine::SceneObject* holder = world_->FindObject("holder");
  ASSERT_NE(holder, nullptr);
  // The object also carries a RedLamp, which is a Lamp with brightness 1, so the 0.5 below also
  // shows that the lamp added first is the one returned.
  auto* lamp = holder->GetComponent<Lamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
}

// The Lua box outlives the engine object. Printing it still works and names the class, but reading
// a property, calling a method or writing a field raises an error that pcall can catch. The
// destroyed lamp shows that components go together with their scene object. The searches are plain
// text, so no character of the message acts as a pattern.
TEST_F(BindingTest, DestroyedObjectsReadAsDestroyed) {
  Run(R"lua(
    local o = SceneObject("doomed")
    local lamp = o:AddComponent("Lamp")
    Object.DestroyImmediate(o)
    assert(tostring(o) == "SceneObject (destroyed)")
    assert(tostring(lamp) == "Lamp (destroyed)")
    local ok, err = pcall(function() return o.name end)
    assert(not ok and err:find("attempt to use a destroyed SceneObject", 1, true), err)
    ok, err = pcall(function() o:SetActive(true) end)
    assert(not ok and err:find("attempt to use a destroyed SceneObject", 1, true), err)
    ok, err = pcall(function() lamp.brightness = 2 end)
    assert(not ok and err:find("attempt to use a destroyed Lamp", 1, true), err)
    Object.Destroy(o)   -- a destroyed object passed on reads as nil: nothing happens
  )lua");
}

TEST_F(BindingTest, SharedObjectsAndDelegatesFromScriptFunctions) {
  auto counter = std::make_shared<Counter>(3);
  // Hands the script a shared pointer, so the object is owned from both sides and what the script
  // stores in it can be read here.
  server_->SetGlobalValue("counter", counter);
  Run(R"lua(
    assert(counter.value == 3)
    counter.transform = function(x) return x * 2 end
    assert(type(counter.transform) == "function")
    counter.callback = function(n) return n + 100 end
    assert(counter:CallBack(1) == 101)
  )lua");
  // C++ calls the Lua function through the delegate: 21 * 2 = 42.
  EXPECT_EQ(counter->transform(21), 42);
  Run("counter.value = 9");
  EXPECT_EQ(counter->value, 9);  // the script holds the same object, not a copy
  // Both delegates hold functions of the Lua state, so they are let go while that state is still
  // open, and the global that shares the object is cleared last.
  counter->transform = nullptr;
  counter->callback.Release();
  Run("counter = nil");
}

// Covers a missing class in a known namespace and a missing name directly under Vantor. Both read
// as nil without raising an error, so a script can probe for them.
TEST_F(BindingTest, UnregisteredNamesAreNil) {
  Run("assert(Vantor.Test.Nothing == nil and Vantor.Nope == nil)");
}

}  // namespace
}  // namespace script_test
