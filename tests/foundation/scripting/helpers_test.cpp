// The script helper surface from C++: reference lookups, the teardown dispatch, time stamps, the LOD
// visibility rule, UTF-8 decoding and the angle helper.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "foundation/foundation_exports.h"
#include "foundation/scripting/date_time_util.h"
#include "foundation/scripting/lod_ctrl.h"
#include "foundation/scripting/lua_helper.h"
#include "foundation/scripting/refer_game_objects.h"
#include "foundation/scripting/tgui_utils.h"
#include "../test_support.h"

namespace {

using foundation_test::FoundationWorld;
using foundation_test::TempWorld;
using Vantor::ReferGameObjects;
using Vantor::TGUIUtils;
using namespace Vantor::Utils;

// Runs the script-facing helpers against a fresh temporary World per test, with the foundation
// exports registered before the test body starts. Several helpers keep state outside that World:
// the teardown slots, the current level of detail and the process time zone. Tests that change the
// slots or the zone put them back, because later tests in the same process would see what was left
// behind. Objects are made through the World, and raw pointers to them are used just within the
// test.
class HelpersTest : public ::testing::Test {
 protected:
  // Runs before each test in the fixture, so registering repeatedly in one process has to be
  // harmless.
  void SetUp() override { Vantor::RegisterFoundationExports(); }
  engine::SceneObject* Make(const char* name) { return world_->CreateObject(name); }
  TempWorld world_{FoundationWorld()};
};

TEST_F(HelpersTest, ReferenceLookupByNameAndIndex) {
  auto* holder = Make("piece")->AddComponent<ReferGameObjects>();
  engine::SceneObject* a = Make("a");
  engine::SceneObject* b = Make("b");
  // Names and monos are parallel lists, so a name resolves through its position. "x" has position
  // 2 with no object there and must read as null instead of running past the end.
  holder->names = {"a", "b", "x"};  // "x" has no entry in monos
  holder->monos = {engine::Ref<engine::Object>(a), engine::Ref<engine::Object>(b)};
  struct Case {
    const char* name;
    engine::Object* expected;
  } byName[] = {{"a", a}, {"b", b}, {"x", nullptr}, {"missing", nullptr}, {"", nullptr}};
  for (const auto& c : byName) EXPECT_EQ(holder->Get(std::string_view(c.name)), c.expected) << c.name;
  struct IndexCase {
    int index;
    // Indexes start at 1, as in Lua, so 0 is out of range and 2 is the last valid one here.
    engine::Object* expected;
  } byIndex[] = {{1, a}, {2, b}, {0, nullptr}, {-1, nullptr}, {3, nullptr}};
  for (const auto& c : byIndex) EXPECT_EQ(holder->Get(c.index), c.expected) << c.index;
  // The length counts the objects, not the three names.
  EXPECT_EQ(holder->Length(), 2);
  world_->DestroyImmediate(b);
  EXPECT_EQ(holder->Get(2), nullptr) << "a destroyed entry reads as null";
}

// Records which slot saw an object, for the dispatch order.
std::vector<std::string> gSeen;

class BaseMark : public engine::Component {};
class DerivedMark : public BaseMark {};
void SeeBase(BaseMark&) { gSeen.push_back("base"); }
void SeeDerived(DerivedMark&) { gSeen.push_back("derived"); }

TEST_F(HelpersTest, TeardownDispatchRunsTheFirstMatchingSlotInOrder) {
  // The list is shared by the whole file, so entries from an earlier run have to go first.
  gSeen.clear();
  // Slot 4 takes the base class, slot 5 the derived one: a derived object stops at slot 4.
  TGUIUtils::SetSlot(4, &TGUIUtils::SlotFor<BaseMark, &SeeBase>);
  // While slot 4 is filled, this slot is not reached for a DerivedMark, since the base slot
  // accepts derived objects too. Slots for derived types therefore belong before those for their
  // bases.
  TGUIUtils::SetSlot(5, &TGUIUtils::SlotFor<DerivedMark, &SeeDerived>);
  TGUIUtils::Destroy_Object(Make("d")->AddComponent<DerivedMark>());
  TGUIUtils::Destroy_Object(Make("b")->AddComponent<BaseMark>());
  TGUIUtils::Destroy_Object(Make("plain"));  // no slot takes a scene object
  TGUIUtils::Destroy_Object(nullptr);
  // Four calls leave two entries: the scene object and the null matched nothing and caused no
  // error.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"base", "base"}));
  TGUIUtils::SetSlot(4, nullptr);  // an empty slot is passed over
  TGUIUtils::Destroy_Object(Make("d2")->AddComponent<DerivedMark>());
  EXPECT_EQ(gSeen.back(), "derived");
  // The slot table is static, so a handler left here would still run in later tests.
  TGUIUtils::SetSlot(5, nullptr);
}

TEST_F(HelpersTest, TeardownRemovesCodeListenersAndReleasesHolders) {
  auto* button = Make("button")->AddComponent<engine::Button>();
  auto* toggle = Make("toggle")->AddComponent<engine::Toggle>();
  auto* slider = Make("slider")->AddComponent<engine::Slider>();
  button->GetOnClick()->AddListener([] {});
  toggle->GetOnValueChanged()->AddListener([](bool) {});
  slider->GetOnValueChanged()->AddListener([](float) {});
  auto* inner = Make("inner")->AddComponent<ReferGameObjects>();
  auto* outer = Make("outer")->AddComponent<ReferGameObjects>();
  // The slider is listed in the inner holder alone, so its listener can go away only if releasing
  // the outer holder also releases the inner one.
  inner->monos = {engine::Ref<engine::Object>(slider)};
  // The holder lists itself too: its release must not walk it again.
  outer->monos = {engine::Ref<engine::Object>(button), engine::Ref<engine::Object>(toggle),
                  engine::Ref<engine::Object>(inner), engine::Ref<engine::Object>(outer)};
  outer->refers = {engine::Ref<engine::SceneObject>(Make("r"))};
  // Releases the contents but leaves the component itself alive, which is why its fields can still
  // be read below.
  outer->Destroy();
  EXPECT_EQ(button->GetOnClick()->ListenerCount(), 0);
  EXPECT_EQ(toggle->GetOnValueChanged()->ListenerCount(), 0);
  EXPECT_EQ(slider->GetOnValueChanged()->ListenerCount(), 0) << "reached through the inner holder";
  EXPECT_TRUE(outer->isDestroyed && inner->isDestroyed);
  EXPECT_TRUE(outer->monos.empty() && outer->refers.empty());
  EXPECT_EQ(outer->Length(), 0);
  outer->Destroy();  // a second release does nothing
  EXPECT_TRUE(outer->isDestroyed);

  // Destroying the component releases it too.
  auto* last = Make("last")->AddComponent<ReferGameObjects>();
  auto* lastButton = Make("b2")->AddComponent<engine::Button>();
  lastButton->GetOnClick()->AddListener([] {});
  last->monos = {engine::Ref<engine::Object>(lastButton)};
  // The button sits on its own scene object, so it outlives the holder and can be checked
  // afterwards.
  world_->DestroyImmediate(last->GetSceneObject());
  EXPECT_EQ(lastButton->GetOnClick()->ListenerCount(), 0);
}

// Each case runs under its own zone.
struct StampCase {
  // The text is read as local time in this zone: Berlin's 12:00 on 1 July is 10:00 UTC.
  const char* zone;
  const char* text;
  long long stamp;
};

class TimeStampTest : public HelpersTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(TimeStampTest, IsTheTrueUnixTimeRoundedHalfToEven) {
  const StampCase& c = GetParam();
  const char* old = std::getenv("TZ");
  // Copied because the setenv below may invalidate the storage that getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("TZ", c.zone, 1);
  ::tzset();
  // An EXPECT, not an ASSERT, so that a mismatch does not return before the zone is restored.
  EXPECT_EQ(DateTimeUtil::ToTimeStamp(c.text), c.stamp) << c.zone << " " << c.text;
  // The old pointer is tested for null but not read. A variable that was unset has to be unset
  // again, as an empty value is not the same thing.
  if (old) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

// Test names may hold only letters, digits and underscores, so cases are named by index and not by
// their text.
INSTANTIATE_TEST_SUITE_P(
    Zones, TimeStampTest,
    ::testing::Values(StampCase{"UTC", "1970-1-1", 0}, StampCase{"UTC", "2024-02-29 12:00", 1709208000},
                      StampCase{"UTC", "2024/2/29T12:00:00", 1709208000},
                      StampCase{"UTC", "2024-02-29 12:00:00.5", 1709208000},    // half: to even
                      StampCase{"UTC", "2024-02-29 12:00:01.5", 1709208002},    // half: to even
                      StampCase{"UTC", "2024-02-29 12:00:00.5000001", 1709208001},
                      StampCase{"UTC", "2024-02-29 12:00:00.499", 1709208000},
                      StampCase{"UTC", "2038-01-19 03:14:07", 2147483647},      // the last 32-bit second
                      // Berlin in summer time is UTC+2, in winter UTC+1.
                      StampCase{"Europe/Berlin", "2024-07-01 12:00", 1719828000},
                      StampCase{"Europe/Berlin", "2024-01-01 12:00", 1704106800}),
    [](const ::testing::TestParamInfo<StampCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(HelpersTest, ParseAndSpanEdges) {
  // The year needs four digits and minutes need two, while month, day and hour may have one. Both
  // date separators must match, days are checked against the month and leap year, a fraction has
  // one to seven digits, and trailing characters are refused, even a space.
  const char* refused[] = {"", "2024", "24-1-1", "2024-1", "2024-13-1", "2024-2-30", "2023-2-29", "2024-1-1 ",
                           "2024-1-1 25:00", "2024-1-1 1:5", "2024-1-1 1:05:60", "2024-1/1", "2024-1-1 1:05:00.",
                           "2024-1-1x", "2024-1-1 1:05:00.12345678"};
  for (const char* text : refused) EXPECT_THROW(DateTimeUtil::Parse(text), std::invalid_argument) << text;
  EXPECT_THROW(DateTimeUtil::ToTimeStamp("2038-01-19 03:14:08"), std::out_of_range);
  const DateTime t = DateTimeUtil::Parse("2024-3-5 7:08:09.123");
  // Fractions are kept in steps of 100 nanoseconds, so .123 prints as seven digits.
  EXPECT_EQ(t.ToString(), "2024-03-05 07:08:09.1230000");
  const DateTime start = DateTimeUtil::Parse("2024-1-1"), end = DateTimeUtil::Parse("2024-1-2");
  struct Span {
    const char* cur;
    bool inside;
  } spans[] = {{"2024-1-1", false}, {"2024-1-2", false}, {"2024-1-1 0:00:00.0000001", true}, {"2023-12-31", false}};
  // Both ends are exclusive: start and end themselves are outside, and one step after the start is
  // inside.
  for (const auto& s : spans) EXPECT_EQ(DateTimeUtil::GetTimeSpan(DateTimeUtil::Parse(s.cur), start, end), s.inside) << s.cur;
}

TEST_F(HelpersTest, LevelOfDetailHidesAndShowsOnlyWhatItHid) {
  struct Rule {
    LODCtrlType type;
    LODLevel show;
    bool atLow, atMedium, atHigh;
  } rules[] = {{LODCtrlType::GreaterEqualThan, LODLevel::Medium, false, true, true},
               {LODCtrlType::LessEqualThan, LODLevel::Medium, true, true, false},
               {LODCtrlType::Only, LODLevel::Medium, false, true, false}};
  for (const auto& r : rules) {
    engine::SceneObject* object = Make("lod");
    auto* ctrl = object->AddComponent<LODCtrl>();
    ctrl->type = r.type;
    ctrl->showLevel = r.show;
    // Indexed by the level's numeric value, so the order must be Low, Medium, High.
    const bool expected[] = {r.atLow, r.atMedium, r.atHigh};
    // Low comes round again at the end to check the way back, not just the rise.
    for (LODLevel level : {LODLevel::Low, LODLevel::Medium, LODLevel::High, LODLevel::Low}) {
      LODCtrl::SetLODLevel(level);
      EXPECT_EQ(object->ActiveSelf(), expected[static_cast<int>(level)]) << static_cast<int>(level);
    }
    world_->DestroyImmediate(object);
  }
  // An object deactivated by other code stays inactive when the level changes.
  LODCtrl::SetLODLevel(LODLevel::High);
  engine::SceneObject* other = Make("other");
  auto* ctrl = other->AddComponent<LODCtrl>();
  ctrl->showLevel = LODLevel::Medium;
  other->SetActive(false);
  for (LODLevel level : {LODLevel::Low, LODLevel::High}) LODCtrl::SetLODLevel(level);
  EXPECT_FALSE(other->ActiveSelf());
  // The flag marks what the control itself hid. The object was already inactive when the level
  // dropped, so the flag stays false and the control has no claim to show it again.
  EXPECT_FALSE(ctrl->markAutoHide);
}

TEST_F(HelpersTest, Utf8DecodingReplacesBadSequences) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                     // a whole three-byte sequence
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},                   // a byte that never starts one
      {"\xE4\xB8", "\xEF\xBF\xBD"},                         // cut short: one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},             // overlong: each byte
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},             // four bytes
  };
  // Valid sequences pass through unchanged. EF BF BD is the replacement character U+FFFD: a
  // sequence cut short yields one, while overlong forms and surrogates yield one per byte.
  for (const auto& c : cases) {
    const Vantor::Bytes bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(LuaHelper::GetUTF8String(bytes), c.text);
  }
}

TEST_F(HelpersTest, AnglesInDegrees) {
  struct Case {
    float x1, y1, x2, y2, degrees;
  } cases[] = {{0, 0, 0, 1, 90.0f}, {0, 0, -1, 0, 180.0f}, {0, 0, 1, 0, 0.0f}, {1, 1, 1, 0, -90.0f}};
  // The angle runs from the first point to the second, counterclockwise from +x, with results
  // below the axis negative: (1, 1) to (1, 0) is -90, not 270. Directions along an axis must come
  // out exact.
  for (const auto& c : cases) EXPECT_EQ(LuaHelper::GetAngle(c.x1, c.y1, c.x2, c.y2), c.degrees);
  EXPECT_NEAR(LuaHelper::GetAngle(0, 0, 1, 1), 45.0f, 1e-5f);
}

}  // namespace
