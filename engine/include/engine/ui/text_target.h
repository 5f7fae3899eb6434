#pragma once
// engine::TextTarget: a graphic that shows a string: the input field's text component and placeholder
// reach their text through it, so the UI text (or any graphic that shows text) can take that place.
// Thread: main thread only.

#include <string>

namespace engine {

class TextTarget {
 public:
  virtual std::string GetText() const = 0;
  virtual void SetText(std::string text) = 0;

 protected:
  ~TextTarget() = default;
};

}  // namespace engine
