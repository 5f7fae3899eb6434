/*
 * Types a text into the TText on the same object, one UTF-16 unit per gap of unscaled time. Play
 * stores the text and divides the given time by its length, Update waits out each gap, and Step
 * shows a longer prefix until Stop shows the whole text and calls onFinish. All output goes
 * through Show, which also moves the label when it outgrows its parent. Without a label the timing
 * and the callback still run.
 */
#include "view/text/t_type_writer_effect.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "script/call_reported.h"
#include "utf16.h"

namespace Vantor::View {

void TTypeWriterEffect::Awake() { lb = engine::Ref<TText>(GetSceneObject()->GetComponent<TText>()); }

float TTypeWriterEffect::Now() const { return static_cast<float>(GetSceneObject()->GetWorld().GetTime().UnscaledTime()); }

void TTypeWriterEffect::Play(const std::string& text, float time) {
  Show("");
  toShowText = text;
  units_ = text_detail::ToUtf16(text);
  index = 0;
  // Nothing to type: finish at the first step instead of waiting an infinite gap.
  gap = units_.empty() ? 0.0f : time / static_cast<float>(units_.size());
  startTime = Now();
  isPlaying = true;
}

void TTypeWriterEffect::Update() {
  if (!isPlaying || Now() - startTime < gap) return;
  Step();
  startTime = Now();
}

void TTypeWriterEffect::Step() {
  ++index;
  const int length = static_cast<int>(units_.size());
  if (index >= length) {
    Stop();
    return;
  }
  // A tagged span appears in one step, since half a tag would show as plain text. In "ab<b>c</b>"
  // index 2 meets the tag, the second '>' is at 9, and index becomes 10. If two '>' cannot be
  // found, typing ends with the full text.
  if (units_[static_cast<std::size_t>(index)] == u'<') {
    const std::size_t first = units_.find(u'>', static_cast<std::size_t>(index));
    const std::size_t second = first == std::u16string::npos ? first : units_.find(u'>', first + 1);
    if (second == std::u16string::npos) {
      Stop();
      return;
    }
    index = static_cast<int>(second) + 1;
  }
  Show(text_detail::ToUtf8(std::u16string_view(units_).substr(0, static_cast<std::size_t>(index))));
}

void TTypeWriterEffect::Stop() {
  // Cleared before the callback, so an onFinish that calls Play again leaves the new run playing.
  isPlaying = false;
  Show(toShowText);
  if (onFinish) script::CallReported(onFinish);
}

void TTypeWriterEffect::Show(const std::string& text) {
  TText* label = lb.Get();
  if (!label) return;
  label->SetText(text);
  engine::RectTransform* rect = label->GetRectTransform();
  engine::Transform* parent = GetSceneObject()->GetTransform()->GetParent();
  const auto* parentRect = parent ? engine::RectTransform::Of(parent->GetSceneObject()) : nullptr;
  if (!rect || !parentRect) return;
  // A label taller than its parent is raised by the excess plus 5: height 130 in a parent of 100
  // gives y 35. One that fits returns to y 0.
  const float overflow = label->GetPreferredHeight() - parentRect->GetRect().height;
  rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, overflow > 0.0f ? overflow + 5.0f : 0.0f});
}

void TTypeWriterEffect::OnDestroy() { onFinish = nullptr; }

void RegisterTTypeWriterEffect() {
  using T = TTypeWriterEffect;
  engine::ClassBuilder<T>("TTypeWriterEffect")
      .Base<engine::Component>()
      .Property("onFinish", [](const T& t) { return t.onFinish; }, [](T& t, std::function<void()> fn) { t.onFinish = std::move(fn); })
      .Method("Play", &T::Play)
      .Method("Stop", &T::Stop);
}

}  // namespace Vantor::View
