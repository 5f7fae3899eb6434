/*
 * Rolls a displayed number from its old value to a new one over AnimTime, on the world's scaled
 * clock. SetNumber stores the target in CurNum at once and keeps the difference, from which Update
 * works out the number to draw each frame. Stop therefore freezes the label, while CurNum already
 * holds the target.
 */
#include "view/text/text_rolling_anim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace Vantor::View {

float TextRollingAnim::Now() const { return static_cast<float>(GetSceneObject()->GetWorld().GetTime().Time()); }

void TextRollingAnim::SetNumber(int rNum) {
  if (!IsReady || rNum == CurNum) return;
  // Old minus new, in 64 bits because two distant ints can differ by more than an int holds.
  // NumberAt uses this value; AddNum is only its clamped copy.
  addNum_ = static_cast<std::int64_t>(CurNum) - rNum;
  AddNum = static_cast<int>(std::clamp<std::int64_t>(addNum_, INT_MIN, INT_MAX));
  CurNum = rNum;
  CurAnimTime = StartAnimTime = Now();
  IsAnimPlaying = true;
  CurAddNum = 0;
}

void TextRollingAnim::SetNumber1(int rNum, float rAnimTime) {
  // The same test as in SetNumber, made first so that a refused call leaves AnimTime unchanged.
  if (!IsReady || rNum == CurNum) return;
  AnimTime = rAnimTime;
  SetNumber(rNum);
}

bool TextRollingAnim::NeedPlayAnim(int rNum) const { return rNum != CurNum && CurNum != 0; }

void TextRollingAnim::Stop() { IsAnimPlaying = false; }

int TextRollingAnim::NumberAt(float at) const {
  // A zero or negative AnimTime counts as finished, which also avoids the division. Rolling 100 to
  // 160 gives addNum_ -60, so halfway the result is 160 - 30 = 130.
  const float t = AnimTime > 0.0f ? std::clamp((at - StartAnimTime) / AnimTime, 0.0f, 1.0f) : 1.0f;
  // Between the old and the new number, so it fits an int; double keeps every int exactly.
  const double shown = static_cast<double>(CurNum) + static_cast<double>(addNum_) * (1.0 - static_cast<double>(t));
  return static_cast<int>(std::trunc(shown));
}

void TextRollingAnim::Update() {
  if (!IsAnimPlaying) return;
  // Only the flag drops here; the line below still runs once more, with t clamped to 1, so the
  // roll ends on the exact target.
  if (CurAnimTime > StartAnimTime + AnimTime) IsAnimPlaying = false;
  if (engine::Text* label = Text.Get()) label->SetText(std::to_string(NumberAt(CurAnimTime)));
  CurAnimTime = Now();
}

void TextRollingAnim::OnDestroy() { Text = {}; }

void RegisterTextRollingAnim() {
  using T = TextRollingAnim;
  engine::ClassBuilder<T>("TextRollingAnim")
      .Base<engine::Component>()
      .Field("Text", &T::Text)
      .Field("AnimTime", &T::AnimTime)
      .Field("IsReady", &T::IsReady)
      .Field("CurNum", &T::CurNum)
      .Field("IsAnimPlaying", &T::IsAnimPlaying)
      .Method("SetNumber", &T::SetNumber)
      .Method("SetNumber1", &T::SetNumber1)
      .Method("NeedPlayAnim", &T::NeedPlayAnim)
      .Method("Stop", &T::Stop);
}

}  // namespace Vantor::View
