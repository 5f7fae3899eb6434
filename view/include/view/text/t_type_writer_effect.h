#pragma once
// TTypeWriterEffect (a global script class): types a string into the TText on its object over a given
// time, one character per step, `gap` = time / length seconds of real (unscaled) time apart, at most
// one step per frame. A "<" at the step's position skips to just after the second ">" that follows,
// so an opening tag, its content and its closing tag appear together. The last step shows the whole
// string and calls `onFinish`.
//
// - Showing a string also keeps its newest lines visible in a parent rectangle of fixed height: the
//   text's anchored y becomes (preferred height - parent height) + 5 when that is positive, else 0.
// - An empty string finishes at its first step (onFinish once) rather than never.
// - A tag without its second ">" shows the whole string and finishes.
// Characters are UTF-16 units. Thread: main thread only.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "view/text/t_text.h"

namespace Vantor::View {

class TTypeWriterEffect : public engine::Component {
 public:
  std::function<void()> onFinish;
  engine::Ref<TText> lb;
  bool isPlaying = false;
  std::string toShowText;
  int index = 0;
  float gap = 0.0f;
  float startTime = 0.0f;

  void Play(const std::string& text, float time);
  void Stop();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step();
  void Show(const std::string& text);
  float Now() const;

  std::u16string units_;  // toShowText as UTF-16 units
};

void RegisterTTypeWriterEffect();

}  // namespace Vantor::View
