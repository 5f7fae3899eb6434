#pragma once
// engine::InputField: a text entry. Nothing is typed into it here (the platform's native entry writes
// its text); it keeps the text and its rules, shows it through its text component and raises its
// events.
//
// Text: setting a new text passes it through the rules of the content type (input_field_text.h:
// validation, single line, characterLimit in UTF-16 units), shows it on the text component (masked
// with '*' for passwords and PINs), enables the placeholder exactly while the text is empty and
// raises onValueChanged with it (SetTextWithoutNotify does not). The text component and the
// placeholder are graphics; the text reaches them through TextTarget when they are one.
//
// Content type (0-9) decides the line type, keyboard, input type and validation, as follows; Custom
// keeps what was set. Setting one of those four directly makes the content type Custom (the line
// type only for content types other than Standard and Autocorrected).
//   Standard, Autocorrected: -, Default keyboard, no validation (Autocorrected: input AutoCorrect)
//   IntegerNumber: single line, NumberPad, Integer      DecimalNumber: single line, NumbersAndPunctuation, Decimal
//   Alphanumeric: single line, ASCIICapable, Alphanumeric  Name: single line, NamePhonePad, Name
//   EmailAddress: single line, EmailAddress, EmailAddress  Password: single line, Default, none, Password
//   Pin: single line, NumberPad, Integer, Password
//
// Focus: a click activates the field (isFocused) while it is active and interactable; deselecting or
// DeactivateInputField ends the edit: onEndEdit with the text. SubmitText() ends it too and raises
// onSubmit first (what the native entry does when the player finishes).
//
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
 public:

  enum class ContentType {
    Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
    Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9,
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
  enum class KeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, Social = 9, Search = 10, DecimalPad = 11,
  };

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  Graphic* GetTextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Graphic* graphic);
  Graphic* GetPlaceholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* graphic);

  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  LineType GetLineType() const { return lineType_; }
  void SetLineType(LineType type);
  InputType GetInputType() const { return inputType_; }
  void SetInputType(InputType type);
  KeyboardType GetKeyboardType() const { return keyboardType_; }
  void SetKeyboardType(KeyboardType type);
  CharacterValidation GetCharacterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation validation);
  int GetCharacterLimit() const { return characterLimit_; }
  // Negative limits count as 0 (none). The current text is left as it is until it is set again.
  void SetCharacterLimit(int limit);
  bool IsMultiLine() const { return lineType_ != LineType::SingleLine; }
  bool shouldHideMobileInput = false;

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  void SubmitText();

  const std::shared_ptr<UIEventString>& GetOnValueChanged() const { return onValueChanged_; }
  void SetOnValueChanged(std::shared_ptr<UIEventString> event);
  const std::shared_ptr<UIEventString>& GetOnEndEdit() const { return onEndEdit_; }
  void SetOnEndEdit(std::shared_ptr<UIEventString> event);
  const std::shared_ptr<UIEventString>& GetOnSubmit() const { return onSubmit_; }
  void SetOnSubmit(std::shared_ptr<UIEventString> event);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(const std::string& text, bool notify);
  void UpdateLabel();
  void MakeCustomUnless(bool keep);

  std::string text_;
  Ref<Graphic> textComponent_;
  Ref<Graphic> placeholder_;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  InputType inputType_ = InputType::Standard;
  KeyboardType keyboardType_ = KeyboardType::Default;
  CharacterValidation validation_ = CharacterValidation::None;
  int characterLimit_ = 0;
  bool focused_ = false;
  std::shared_ptr<UIEventString> onValueChanged_ = std::make_shared<UIEventString>();
  std::shared_ptr<UIEventString> onEndEdit_ = std::make_shared<UIEventString>();
  std::shared_ptr<UIEventString> onSubmit_ = std::make_shared<UIEventString>();
};

// Registers InputField (base Selectable).
void RegisterInputField();

}  // namespace engine
