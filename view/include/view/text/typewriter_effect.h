#pragma once
// TypewriterEffect (a global script class): types `mFullText` into the UI text on its object at
// `charsPerSecond` (at least 1) on real (unscaled) time, keeping an open rich-text tag closed, and
// rolls the shown part upwards while the rectangle is higher than `mMaxHeight`.
//
// Per frame (see the source for the steps): roll (whether or not typing), then, while active, restart
// if asked, type every character that is due (several on a slow frame), and finish once the whole text
// is typed and the rectangle is lower than `mMaxHeight` (exactly that height neither rolls nor
// finishes). `onFinish` is called when typing ends, and at once by Finish.
//
// - Offsets index `mFullText` in UTF-16 units; the shown part is mFullText[mCutOffset, mCurrentOffset)
//   followed by `tempRichSymbol` (the closing tag of the outermost open tag).
// - SetFullTextWithTime's speed is length / time rounded half to even and clamped into the int range
//   (time 0 gives the largest speed; an empty text with time 0 gives 1).
// - Teardown: OnDestroy releases `onFinish`; the UI toolkit's teardown reaches it through
//   ReleaseTypewriterOnTeardown.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "script/lua_function.h"

namespace Vantor::View {

class TypewriterEffect : public engine::Component {
 public:
  int charsPerSecond = 15;
  engine::Ref<engine::Text> mLabel;
  engine::Ref<engine::RectTransform> mTrans;
  std::string mFullText;
  std::string tempRichSymbol;
  int mCurrentOffset = 0;
  int mCutOffset = 0;
  float mNextChar = 0.0f;
  bool mReset = true;
  bool mActive = false;
  int mMaxHeight = 100;
  int mCutCount = 20;
  int charsPerSecondFast = 100;
  script::LuaFunction onFinish;

  bool isActive() const { return mActive; }
  void SetFullText(const std::string& _text);
  void SetFullTextWithTime(const std::string& _text, float time);
  void ResetToBeginning();
  void Restart();
  void Finish();
  // Releases onFinish; also the engine's destroy hook.
  void OnDestroy() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Step();
  void ParseTag(int& i);
  void ShowTyped();
  float Now() const;
  void CallFinish();

  std::u16string units_;  // mFullText as UTF-16 units
};

// What the UI toolkit's teardown calls for each component it reaches: a TypewriterEffect releases its
// onFinish (TypewriterEffect::OnDestroy); anything else is left alone.
void ReleaseTypewriterOnTeardown(engine::Component* component);

void RegisterTypewriterEffect();

}  // namespace Vantor::View
