#pragma once
// TextRollingAnim (a global script class): counts the number shown in `Text` from its old value to a
// new one over `AnimTime` seconds of scaled game time.
//
// - SetNumber(n) starts a count only while `IsReady` and when n differs from `CurNum`.
// - Each frame while counting, the number for the previous frame's time stamp is shown (so the target
//   shows one frame after the end time), truncated toward zero; the count stops after the frame whose
//   stamp lies past the end.
// - The difference is kept in 64 bits, so counts between far-apart ints do not overflow; `AddNum`
//   holds it saturated to the int range.
// Thread: main thread only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Vantor::View {

class TextRollingAnim : public engine::Component {
 public:
  engine::Ref<engine::Text> Text;
  float AnimTime = 0.0f;
  bool IsReady = false;
  int CurNum = 0;
  int AddNum = 0;
  bool IsAnimPlaying = false;
  float CurAnimTime = 0.0f;
  float StartAnimTime = 0.0f;
  int CurAddNum = 0;

  void SetNumber(int rNum);
  void SetNumber1(int rNum, float rAnimTime);
  bool NeedPlayAnim(int rNum) const;
  void Stop();
  // The number shown at time stamp `at` of the current count.
  int NumberAt(float at) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  float Now() const;
  std::int64_t addNum_ = 0;  // old number - CurNum
};

void RegisterTextRollingAnim();

}  // namespace Vantor::View
