/*
 * Types a text into a label at charsPerSecond, and cuts units from the front while the label is
 * taller than mMaxHeight. SetFullText supplies the text, ResetToBeginning or Restart rewinds, and
 * Step, run from Update and from both of those, does the typing. The text on display is the range
 * from mCutOffset to mCurrentOffset plus a closing tag for markup still open. OnEnable only sets
 * flags, and the next Step does the actual reset.
 */
#include "view/text/typewriter_effect.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "script/call_reported.h"
#include "utf16.h"

namespace Vantor::View {

namespace {

// length / time, half to even, clamped into the int range; NaN (0 / 0) gives 1, the typing floor.
int SpeedFor(std::size_t length, float time) {
  // A zero time with some text gives infinity, which the clamps below turn into INT_MAX. 25 units
  // in 2 seconds give 12.5, rounded to 12.
  const double speed = std::nearbyint(static_cast<double>(length) / static_cast<double>(time));
  if (std::isnan(speed)) return 1;
  if (speed >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (speed <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(speed);
}

std::string Shortest(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

float TypewriterEffect::Now() const { return static_cast<float>(GetSceneObject()->GetWorld().GetTime().UnscaledTime()); }

void TypewriterEffect::Start() {
  mLabel = engine::Ref<engine::Text>(GetSceneObject()->GetComponent<engine::Text>());
  mTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
}

void TypewriterEffect::OnEnable() {
  mReset = true;
  mActive = true;
}

void TypewriterEffect::OnDisable() { Finish(); }

void TypewriterEffect::OnDestroy() { onFinish.Release(); }

// Leaves the offsets and flags alone, so typing the new text from its start takes ResetToBeginning
// or Restart.
void TypewriterEffect::SetFullText(const std::string& _text) {
  mFullText = _text;
  units_ = text_detail::ToUtf16(_text);
}

void TypewriterEffect::SetFullTextWithTime(const std::string& _text, float time) {
  const std::size_t length = text_detail::Utf16Length(_text);
  charsPerSecond = SpeedFor(length, time);
  engine::Log::Info("===========!!!!!" + std::to_string(charsPerSecond) + "," + std::to_string(length) + "," + Shortest(time));
  SetFullText(_text);
}

void TypewriterEffect::Finish() {
  // mReset still set means no Step has begun this run, so there is nothing to report. Otherwise
  // the effect stays active, and Step goes on at the fast speed.
  if (!mActive || mReset) return;
  charsPerSecond = charsPerSecondFast;
  CallFinish();
}

void TypewriterEffect::ResetToBeginning() {
  // Comes before the flags are set, because Finish ignores a run whose mReset is true; an
  // interrupted run gets its onFinish this way. Restart skips this call.
  Finish();
  mReset = mActive = true;
  mNextChar = 0.0f;
  mCurrentOffset = mCutOffset = 0;
  Step();
}

void TypewriterEffect::Restart() {
  if (!mLabel) return;
  charsPerSecond = 15;
  mReset = mActive = true;
  mNextChar = 0.0f;
  mCurrentOffset = mCutOffset = 0;
  Step();
}

void TypewriterEffect::Update() { Step(); }

void TypewriterEffect::CallFinish() {
  if (onFinish) script::CallReported(onFinish);
}

void TypewriterEffect::ShowTyped() {
  if (engine::Text* label = mLabel.Get()) {
    const std::size_t from = static_cast<std::size_t>(mCutOffset);
    const std::size_t count = static_cast<std::size_t>(mCurrentOffset - mCutOffset);
    label->SetText(text_detail::ToUtf8(std::u16string_view(units_).substr(from, count)) + tempRichSymbol);
  }
}

void TypewriterEffect::Step() {
  const float height = mTrans ? mTrans->GetRect().height : 0.0f;
  // Stands before the mActive test, so trimming goes on after typing has ended. The cap at
  // mCurrentOffset keeps the count in ShowTyped from going negative.
  if (height > static_cast<float>(mMaxHeight)) {
    mCutOffset = std::min(mCutOffset + mCutCount, mCurrentOffset);
    ShowTyped();
  }
  if (!mActive) return;
  if (mReset) {
    mCurrentOffset = mCutOffset = 0;
    tempRichSymbol.clear();
    mNextChar = 0.0f;
    mReset = false;
  }
  // The reset has been used up by now but mActive stays true, so a text set later starts typing at
  // the next Step.
  if (units_.empty()) return;
  const int length = static_cast<int>(units_.size());
  const float now = Now();
  // Types as many units as are due, so a slow frame catches up. At 10 per second, with the next
  // unit due at 5.0 and the clock at 5.25, the units due at 5.0, 5.1 and 5.2 all appear.
  while (mCurrentOffset < length && mNextChar <= now) {
    // Scripts can set this field and SpeedFor can return 0, and the delay below divides by it.
    charsPerSecond = std::max(charsPerSecond, 1);
    // Moves the offset past a tag; the increment below then adds the unit after it, so a tag is
    // never shown half typed.
    if (mLabel && mLabel->GetSupportRichText()) ParseTag(mCurrentOffset);
    ++mCurrentOffset;
    if (mCurrentOffset > length) {
      // A tag that ends the text: everything is typed (the offset stays inside the text).
      mCurrentOffset = length;
      ShowTyped();
      break;
    }
    // Zero marks a run that has not typed yet: its schedule starts from now, and later units build
    // on the previous due time.
    mNextChar = (mNextChar == 0.0f ? now : mNextChar) + 1.0f / static_cast<float>(charsPerSecond);
    ShowTyped();
  }
  // Completion also waits for the height, measured at the start of this Step, to be under
  // mMaxHeight, so a tall text is trimmed first.
  if (mCurrentOffset >= length && height < static_cast<float>(mMaxHeight)) {
    mActive = false;
    CallFinish();
  }
}

// Skips the tag at i, if there is one, and maintains the closing tag that ShowTyped appends. For
// "<color=red>Hi</color>" the name ends at '=', tempRichSymbol becomes "</color>", and i moves to
// 11, so the label reads "<color=red>H</color>". A closing tag clears the symbol, since the text
// now contains it.
void TypewriterEffect::ParseTag(int& i) {
  const int length = static_cast<int>(units_.size());
  if (length - i < 4 || units_[static_cast<std::size_t>(i)] != u'<') return;
  const bool closing = units_[static_cast<std::size_t>(i) + 1] == u'/';
  if (closing) tempRichSymbol.clear();
  for (int k = i + 1; k < length; ++k) {
    const char16_t c = units_[static_cast<std::size_t>(k)];
    if (!closing && tempRichSymbol.empty() && (c == u'=' || c == u'>'))
      tempRichSymbol = "</" + text_detail::ToUtf8(std::u16string_view(units_).substr(static_cast<std::size_t>(i) + 1,
                                                                                     static_cast<std::size_t>(k - i - 1))) + ">";
    if (c == u'>') {
      i = k + 1;
      return;
    }
  }
  // A tag without '>' jumps to the last unit, and the caller's increment then completes the text.
  i = length - 1;
}

// Ignores null and components of other types, as the cast gives null for both.
void ReleaseTypewriterOnTeardown(engine::Component* component) {
  if (auto* typewriter = dynamic_cast<TypewriterEffect*>(component)) typewriter->OnDestroy();
}

void RegisterTypewriterEffect() {
  using T = TypewriterEffect;
  engine::ClassBuilder<T>("TypewriterEffect")
      .Base<engine::Component>()
      .Field("charsPerSecond", &T::charsPerSecond)
      .Field("onFinish", &T::onFinish)
      .Property("isActive", &T::isActive)
      .Method("SetFullText", &T::SetFullText)
      .Method("SetFullTextWithTime", &T::SetFullTextWithTime)
      .Method("ResetToBeginning", &T::ResetToBeginning)
      .Method("Restart", &T::Restart)
      .Method("Finish", &T::Finish)
      .Method("OnDestroy", &T::OnDestroy);
}

}  // namespace Vantor::View
