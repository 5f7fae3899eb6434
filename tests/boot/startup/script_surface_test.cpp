// The whole script surface as the client registers it, touched from Lua: every class table is where its
// name says (enumerations too), every member a script can see is there, every readable property reads on
// a fresh instance without a binding error, every settable one takes back the value it gave, and every
// class whose constructor needs no arguments makes an instance. A member that works from C++ can still
// fail from Lua (a type it hands over that was never registered, a class table left out); this finds
// those without a test per member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/client_exports.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "test_support/log_capture.h"
#include "test_support/reset_all_layers.h"
#include "test_support/script_runner.h"
#include "test_support/temp_world.h"

namespace startup_test {
namespace {

using engine::ClassInfo;
using engine::Variant;

// Every class a parameter, result or property names resolves: a missing one fails only when a script
// passes, gets or reads that member.
TEST(WholeScriptSurface, EveryClassThatAMemberNamesIsRegistered) {
  Vantor::RegisterClientExports();
  std::vector<std::string> unresolved;
  auto check = [&](const engine::ParamDesc& type, const std::string& where) {
    if (!type.cls) return;
    try {
      if (!type.cls()) unresolved.push_back(where);
    } catch (const std::exception& e) {
      unresolved.push_back(where + ": " + e.what());
    }
  };
  for (const ClassInfo* cls : engine::TypeRegistry::Global().Classes()) {
    for (const engine::PropertyInfo& p : cls->Properties()) check(p.type, cls->FullName() + "." + p.name);
    auto checkMethod = [&](const engine::MethodInfo& m) {
      auto checkEach = [&](const std::vector<engine::ParamDesc>& types, const char* what) {
        for (std::size_t i = 0; i < types.size(); ++i) {
          check(types[i], cls->FullName() + "." + m.name + " " + what + " " + std::to_string(i + 1));
        }
      };
      for (const engine::Overload& o : m.overloads) {
        checkEach(o.params, "argument");
        checkEach(o.results, "result");
      }
    };
    for (const engine::MethodInfo& m : cls->Methods()) checkMethod(m);
    if (const engine::MethodInfo* ctor = cls->Constructor()) checkMethod(*ctor);
  }
  EXPECT_TRUE(unresolved.empty()) << ::testing::PrintToString(unresolved);
}

// One class as the Lua check below reads it.
Variant Describe(const ClassInfo& cls, Variant subject) {
  Variant::List staticProps, staticMethods, props, methods, staticSet, set;
  for (const engine::PropertyInfo& p : cls.Properties()) {
    if (!p.scriptVisible || !p.get) continue;
    (p.isStatic ? staticProps : props).emplace_back(p.name);
    if (p.set) (p.isStatic ? staticSet : set).emplace_back(p.name);
  }
  for (const engine::MethodInfo& m : cls.Methods()) {
    (m.isStatic ? staticMethods : methods).emplace_back(m.name);
  }
  bool constructsBare = false;
  if (const engine::MethodInfo* ctor = cls.Constructor()) {
    for (const engine::Overload& o : ctor->overloads) constructsBare = constructsBare || o.required == 0;
  }
  return Variant::Map{{"name", cls.FullName()},
                      {"constructsBare", constructsBare},
                      {"subject", std::move(subject)},
                      {"staticProps", std::move(staticProps)},
                      {"staticMethods", std::move(staticMethods)},
                      {"props", std::move(props)},
                      {"methods", std::move(methods)},
                      {"staticSet", std::move(staticSet)},
                      {"set", std::move(set)}};
}

// Each failure as "Class.member: message" (a write as "Class.member=: message").
constexpr char kTouchEverything[] = R"lua(
  local failures = {}
  local function fail(where, message) failures[#failures + 1] = where .. ": " .. tostring(message) end
  local function find(path)
    local t = _G
    for part in path:gmatch("[^.]+") do
      if type(t) ~= "table" then return nil end
      t = t[part]
    end
    return t
  end
  local function writeBack(holder, where, names)
    for _, name in ipairs(names) do
      local ok, err = pcall(function() holder[name] = holder[name] end)
      if not ok then fail(where .. "." .. name .. "=", err) end
    end
  end
  local function touch(holder, where, props, methods)
    for _, name in ipairs(props) do
      local ok, err = pcall(function() return holder[name] end)
      if not ok then fail(where .. "." .. name, err) end
    end
    for _, name in ipairs(methods) do
      local ok, value = pcall(function() return holder[name] end)
      if not ok or type(value) ~= "function" then fail(where .. "." .. name, ok and ("a " .. type(value)) or value) end
    end
  end
  for _, c in ipairs(surface) do
    local class = find(c.name)
    if class == nil then
      fail(c.name, "no class table")
    else
      touch(class, c.name, c.staticProps, c.staticMethods)
      writeBack(class, c.name, c.staticSet)
      if c.constructsBare then
        local ok, made = pcall(class)
        if not ok or made == nil then fail(c.name .. "()", ok and "nil" or made) end
      end
      if c.subject ~= nil then
        touch(c.subject, c.name .. " instance", c.props, c.methods)
        writeBack(c.subject, c.name .. " instance", c.set)
      end
    end
  end
  return table.concat(failures, "\n")
)lua";

TEST(WholeScriptSurface, FromLuaEveryMemberIsThereEveryPropertyReadsAndWritesBackAndClassesConstruct) {
  vantor_test::TempWorld world({.resets = {&vantor_test::ResetAllLayers}});
  Vantor::RegisterClientExports();
  vantor_test::ScriptRunner lua;
  ASSERT_NO_FATAL_FAILURE(lua.Start());

  // Components made on bare objects complain about what they are not wired to; that is not under test.
  vantor_test::LogCapture quiet;
  Variant::List surface;
  for (const ClassInfo* cls : engine::TypeRegistry::Global().Classes()) {
    Variant subject;
    if (cls->CanAdd()) {
      engine::SceneObject* holder = world->CreateObject("surface " + cls->FullName());
      subject = Variant(engine::Ref<engine::Object>(cls->AddTo(*holder)));
    } else if (auto made = cls->Create()) {
      subject = Variant(engine::InstanceValue{cls, std::move(made)});
    }
    surface.push_back(Describe(*cls, std::move(subject)));
  }
  lua.Server().SetGlobal("surface", Variant(std::move(surface)));
  lua.Run(std::string("surfaceFailures = (function() ") + kTouchEverything + " end)()", "=surface");
  EXPECT_EQ(lua.Server().GetGlobal("surfaceFailures").AsString(), "");
}

}  // namespace
}  // namespace startup_test
