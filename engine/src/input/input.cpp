// engine::Input: the current World's input system behind static calls, and its registration.

#include "engine/input/input.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

// Gives static calls a way into the touch and key state of whichever World is current. Nothing is
// kept here: each call looks the system up again through World::Current(), so the same call reads
// other state once another World is current. The queries read what the last Input stage left
// behind, while the Push, Tap, Hold, Drag and PressKey calls only queue steps that land in a later
// frame. RegisterInput describes the same calls, with their enums and the Touch value, to the type
// registry.
InputSystem& Input::System() { return InputSystem::Of(World::Current()); }

// A touch that ended or was canceled this frame still counts; it leaves the list when the next
// Input stage begins.
int Input::TouchCount() { return static_cast<int>(System().Touches().size()); }

// The index is a place in the list, not a finger: with finger 3 alone on the screen, its touch is
// at index 0. Places shift when an earlier touch is removed, so follow a finger across frames by
// fingerId.
Touch Input::GetTouch(int index) {
  const auto& touches = System().Touches();
  // The size is cast to int so that the comparison is signed and a negative index is caught before
  // the cast to size_t below.
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " with " +
                            std::to_string(touches.size()) + " touches");
  return touches[static_cast<std::size_t>(index)];
}

// Returns a copy of the list, so changing it leaves the system's touches alone, and calling it in
// a loop copies the list each time round.
std::vector<Touch> Input::Touches() { return System().Touches(); }
bool Input::TouchPressureSupported() { return System().TouchPressureSupported(); }
void Input::SetTouchPressureSupported(bool value) { System().SetTouchPressureSupported(value); }

bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
bool Input::AnyKey() { return System().AnyKey(); }
bool Input::AnyKeyDown() { return System().AnyKeyDown(); }

void Input::PushTouch(int finger, TouchPhase phase, const Vector2& position, float pressure, float maximumPressure) {
  // The braces fill a TouchStep by position. The two pressures are both floats, so swapping them
  // would still compile.
  System().PushTouch({finger, phase, position, pressure, maximumPressure});
}
void Input::PushKey(KeyCode key, bool down) { System().PushKey(key, down); }
void Input::Tap(const Vector2& position, int finger) { System().Tap(position, finger); }
void Input::Hold(const Vector2& position, double seconds, int finger) { System().Hold(position, seconds, finger); }
void Input::Drag(const Vector2& from, const Vector2& to, int moves, int finger) {
  System().Drag(from, to, moves, finger);
}
void Input::PressKey(KeyCode key) { System().PressKey(key); }

void RegisterInput() {
  // Input is registered last, so finding it means that a run got through the enums and Touch as
  // well, and a second call does nothing.
  if (ClassOfOrNull<Input>()) return;
  EnumBuilder<TouchPhase>("TouchPhase")
      .Value("Began", TouchPhase::Began)
      .Value("Moved", TouchPhase::Moved)
      .Value("Stationary", TouchPhase::Stationary)
      .Value("Ended", TouchPhase::Ended)
      .Value("Canceled", TouchPhase::Canceled);
  {
    // A named builder, unlike the chained one above, because the loops below go on adding values
    // to it.
    EnumBuilder<KeyCode> keys("KeyCode");
    keys.Value("None", KeyCode::None)
        .Value("Backspace", KeyCode::Backspace)
        .Value("Tab", KeyCode::Tab)
        .Value("Return", KeyCode::Return)
        .Value("Escape", KeyCode::Escape)
        .Value("Space", KeyCode::Space)
        .Value("Delete", KeyCode::Delete)
        .Value("UpArrow", KeyCode::UpArrow)
        .Value("DownArrow", KeyCode::DownArrow)
        .Value("RightArrow", KeyCode::RightArrow)
        .Value("LeftArrow", KeyCode::LeftArrow)
        .Value("Home", KeyCode::Home)
        .Value("End", KeyCode::End)
        .Value("PageUp", KeyCode::PageUp)
        .Value("PageDown", KeyCode::PageDown)
        .Value("Menu", KeyCode::Menu);
    static constexpr const char* kDigits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                              "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    // Relies on the ten digit codes being consecutive from Alpha0: i = 3 pairs "Alpha3" with
    // Alpha0 + 3.
    for (int i = 0; i < 10; ++i) keys.Value(kDigits[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // The letters need the same unbroken run: i = 25 pairs "Z" with A + 25.
    for (int i = 0; i < 26; ++i) keys.Value(kLetters[i], static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
  }
  ClassBuilder<Touch>("Touch", ClassKind::Value)
      .Constructor<>()
      .Field("fingerId", &Touch::fingerId)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition)
      .Field("phase", &Touch::phase)
      .Field("pressure", &Touch::pressure)
      .Field("maximumPossiblePressure", &Touch::maximumPossiblePressure)
      .Field("tapCount", &Touch::tapCount);
  // Registered names are separate strings, so renaming a C++ method does not rename them.
  // touchPressureSupported is the only property given a setter.
  ClassBuilder<Input>("Input")
      .StaticProperty("touchCount", &Input::TouchCount)
      .StaticProperty("touches", &Input::Touches)
      .StaticProperty("touchSupported", &Input::TouchSupported)
      .StaticProperty("multiTouchEnabled", &Input::MultiTouchEnabled)
      .StaticProperty("touchPressureSupported", &Input::TouchPressureSupported, &Input::SetTouchPressureSupported)
      .StaticProperty("anyKey", &Input::AnyKey)
      .StaticProperty("anyKeyDown", &Input::AnyKeyDown)
      .Static("GetTouch", &Input::GetTouch)
      .Static("GetKey", &Input::GetKey)
      .Static("GetKeyDown", &Input::GetKeyDown)
      .Static("GetKeyUp", &Input::GetKeyUp)
      .Static("PushTouch",
              [](int finger, TouchPhase phase, const Vector2& position, std::optional<float> pressure,
                 std::optional<float> maximum) {
                // A pressure left out becomes 1 of a maximum of 1, a full press.
                Input::PushTouch(finger, phase, position, pressure.value_or(1.0f), maximum.value_or(1.0f));
              })
      .Static("PushKey", &Input::PushKey)
      .Static("Tap", [](const Vector2& p, std::optional<int> finger) { Input::Tap(p, finger.value_or(0)); })
      .Static("Hold", [](const Vector2& p, double seconds, std::optional<int> finger) {
        // Holds that name no finger share finger 0. A second one pushed during the first does not
        // add a touch; its press moves the finger already down.
        Input::Hold(p, seconds, finger.value_or(0));
      })
      .Static("Drag", [](const Vector2& from, const Vector2& to, int moves, std::optional<int> finger) {
        Input::Drag(from, to, moves, finger.value_or(0));
      })
      .Static("PressKey", &Input::PressKey);
}

}  // namespace engine
