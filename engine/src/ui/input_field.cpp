// engine::InputField: text through its rules, the label and placeholder, content types and focus.

#include "engine/ui/input_field.h"

#include "engine/core/type_builder.h"
#include "engine/ui/text_target.h"
#include "ui/input_field_text.h"

namespace engine {

namespace {

// The settings one content type stands for, carried together from RulesFor to SetContentType,
// which copies them into the field.
struct ContentRules {
  bool singleLine;
  InputField::KeyboardType keyboard;
  InputField::CharacterValidation validation;
  InputField::InputType input;
};

// The rules a content type implies (singleLine false: the line type is left as it is); Custom has none.
ContentRules RulesFor(InputField::ContentType type) {
  using C = InputField::ContentType;
  using K = InputField::KeyboardType;
  using V = InputField::CharacterValidation;
  using I = InputField::InputType;
  switch (type) {
    case C::Standard: return {false, K::Default, V::None, I::Standard};
    case C::Autocorrected: return {false, K::Default, V::None, I::AutoCorrect};
    case C::IntegerNumber: return {true, K::NumberPad, V::Integer, I::Standard};
    case C::DecimalNumber: return {true, K::NumbersAndPunctuation, V::Decimal, I::Standard};
    case C::Alphanumeric: return {true, K::ASCIICapable, V::Alphanumeric, I::Standard};
    case C::Name: return {true, K::NamePhonePad, V::Name, I::Standard};
    case C::EmailAddress: return {true, K::EmailAddress, V::EmailAddress, I::Standard};
    case C::Password: return {true, K::Default, V::None, I::Password};
    // Integer lets through digits and a leading minus; the Password input type makes UpdateLabel
    // show stars.
    case C::Pin: return {true, K::NumberPad, V::Integer, I::Password};
    // Falls out to the same values as Standard. SetContentType returns before it would ask for
    // them, so they never overwrite custom settings.
    case C::Custom: break;
  }
  return {false, K::Default, V::None, I::Standard};
}

void SetGraphicText(Graphic* graphic, const std::string& text) {
  // The cast gives null for a null graphic and for one that is not a TextTarget; both are passed
  // over silently.
  if (auto* target = dynamic_cast<TextTarget*>(graphic)) target->SetText(text);
}

}  // namespace

void InputField::SetTextComponent(Graphic* graphic) {
  textComponent_ = Ref<Graphic>(graphic);
  // Shows the current text in the new component at once, without waiting for the next change.
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder_ = Ref<Graphic>(graphic);
  UpdateLabel();
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  // Custom only records the type: line type, keyboard, validation and input type stay as they
  // were.
  if (type == ContentType::Custom) return;
  const ContentRules rules = RulesFor(type);
  // The fields are written directly here. Going through SetInputType, SetKeyboardType or
  // SetCharacterValidation would turn the content type just stored into Custom.
  if (rules.singleLine) lineType_ = LineType::SingleLine;
  keyboardType_ = rules.keyboard;
  validation_ = rules.validation;
  inputType_ = rules.input;
  // The input type may have changed to or from Password, which decides whether the label is
  // masked.
  UpdateLabel();
}

// Called by the setters of single settings: once one of them is chosen by hand, the named content
// type no longer describes the field.
void InputField::MakeCustomUnless(bool keep) {
  if (!keep) contentType_ = ContentType::Custom;
}

void InputField::SetLineType(LineType type) {
  lineType_ = type;
  // Standard and Autocorrected imply no line type, so they survive any choice. The others call for
  // a single line: setting a line type on a Pin field makes it Custom, while its keyboard,
  // validation and masking stay.
  MakeCustomUnless(contentType_ == ContentType::Standard || contentType_ == ContentType::Autocorrected);
}

void InputField::SetInputType(InputType type) {
  inputType_ = type;
  // Becomes Custom even when the value is the one the content type already implied.
  MakeCustomUnless(false);
  UpdateLabel();
}

void InputField::SetKeyboardType(KeyboardType type) {
  keyboardType_ = type;
  MakeCustomUnless(false);
}

void InputField::SetCharacterValidation(CharacterValidation validation) {
  validation_ = validation;
  MakeCustomUnless(false);
}

// Negative limits become 0, which means no limit. The text already held is not shortened here; the
// limit is applied when Set next validates a text.
void InputField::SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

void InputField::Set(const std::string& text, bool notify) {
  // The incoming text is compared before validation, so setting the text already held neither
  // validates nor notifies.
  if (text == text_) return;
  // What is stored is what passed the rules: with Integer validation and no limit, "1a2" is kept
  // as "12", and that is also what listeners receive.
  text_ = input_text::Validate(text, validation_, characterLimit_, lineType_ == LineType::SingleLine);
  // Done before the event, so a listener already finds the label and placeholder matching the new
  // text.
  UpdateLabel();
  if (!notify) return;
  // The local pointer keeps the event alive through the call, even if a listener replaces
  // onValueChanged_ meanwhile.
  const std::shared_ptr<UIEventString> event = onValueChanged_;
  event->Invoke(text_);
}

void InputField::UpdateLabel() {
  // Only the label is masked; text_ and the events carry the real text.
  SetGraphicText(textComponent_.Get(), inputType_ == InputType::Password ? input_text::Masked(text_) : text_);
  // The placeholder is enabled exactly while the text is empty. The comparison skips SetEnabled
  // when it already has the right state, as on most keystrokes.
  if (Graphic* placeholder = placeholder_.Get(); placeholder && placeholder->IsEnabled() != text_.empty())
    placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  // An inactive, disabled or non-interactable field ignores the request and keeps its focus state.
  if (IsActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  // Ends an edit once per focus: a deselect that follows a submit finds the field unfocused and
  // raises no second event.
  if (!focused_) return;
  // Cleared before the event, so a listener that calls DeactivateInputField again returns at once
  // and does not recurse.
  focused_ = false;
  const std::shared_ptr<UIEventString> event = onEndEdit_;
  event->Invoke(text_);
}

void InputField::SubmitText() {
  const std::shared_ptr<UIEventString> event = onSubmit_;
  event->Invoke(text_);
  // Listeners get the submit event first and the end of the edit second. The submit event is
  // raised even without focus; the end of the edit only with it.
  DeactivateInputField();
}

void InputField::SetOnValueChanged(std::shared_ptr<UIEventString> event) { ReplaceEvent(onValueChanged_, std::move(event)); }
void InputField::SetOnEndEdit(std::shared_ptr<UIEventString> event) { ReplaceEvent(onEndEdit_, std::move(event)); }
void InputField::SetOnSubmit(std::shared_ptr<UIEventString> event) { ReplaceEvent(onSubmit_, std::move(event)); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData& eventData) {
  // The edit ends before the base class handles the deselection, so end-edit listeners run first.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Brings the label and placeholder in line with the text each time the field is enabled.
  UpdateLabel();
}

void RegisterInputField() {
  // A repeated call finds the class registered and does nothing.
  if (ClassOfOrNull<InputField>()) return;
  using F = InputField;
  using C = F::ContentType;
  using K = F::KeyboardType;
  // multiLine and isFocused are given a getter alone, so they can only be read. A new ContentType
  // needs its name in the list below and its rules in RulesFor.
  ClassBuilder<F>("InputField")
      .Base<Selectable>()
      .Property("text", [](const F& f) { return f.GetText(); }, &F::SetText)
      .Property("textComponent", &F::GetTextComponent, &F::SetTextComponent)
      .Property("placeholder", &F::GetPlaceholder, &F::SetPlaceholder)
      .Property("contentType", &F::GetContentType, &F::SetContentType)
      .Property("lineType", &F::GetLineType, &F::SetLineType)
      .Property("inputType", &F::GetInputType, &F::SetInputType)
      .Property("keyboardType", &F::GetKeyboardType, &F::SetKeyboardType)
      .Property("characterValidation", &F::GetCharacterValidation, &F::SetCharacterValidation)
      .Property("characterLimit", &F::GetCharacterLimit, &F::SetCharacterLimit)
      .Property("multiLine", &F::IsMultiLine)
      .Property("isFocused", &F::IsFocused)
      .Field("shouldHideMobileInput", &F::shouldHideMobileInput)
      .Property("onValueChanged", &F::GetOnValueChanged, &F::SetOnValueChanged)
      .Property("onEndEdit", &F::GetOnEndEdit, &F::SetOnEndEdit)
      .Property("onSubmit", &F::GetOnSubmit, &F::SetOnSubmit)
      .Method("SetTextWithoutNotify", &F::SetTextWithoutNotify)
      .Method("ActivateInputField", &F::ActivateInputField)
      .Method("DeactivateInputField", &F::DeactivateInputField)
      .Method("SubmitText", &F::SubmitText)
      .Method("OnPointerClick", &F::OnPointerClick)
      .Enum<C>("ContentType", {{"Standard", C::Standard}, {"Autocorrected", C::Autocorrected},
                               {"IntegerNumber", C::IntegerNumber}, {"DecimalNumber", C::DecimalNumber},
                               {"Alphanumeric", C::Alphanumeric}, {"Name", C::Name},
                               {"EmailAddress", C::EmailAddress}, {"Password", C::Password},
                               {"Pin", C::Pin}, {"Custom", C::Custom}})
      .Enum<F::LineType>("LineType", {{"SingleLine", F::LineType::SingleLine},
                                      {"MultiLineSubmit", F::LineType::MultiLineSubmit},
                                      {"MultiLineNewline", F::LineType::MultiLineNewline}})
      .Enum<F::InputType>("InputType", {{"Standard", F::InputType::Standard},
                                        {"AutoCorrect", F::InputType::AutoCorrect},
                                        {"Password", F::InputType::Password}})
      .Enum<F::CharacterValidation>("CharacterValidation",
                                    {{"None", F::CharacterValidation::None},
                                     {"Integer", F::CharacterValidation::Integer},
                                     {"Decimal", F::CharacterValidation::Decimal},
                                     {"Alphanumeric", F::CharacterValidation::Alphanumeric},
                                     {"Name", F::CharacterValidation::Name},
                                     {"EmailAddress", F::CharacterValidation::EmailAddress}})
      .Enum<K>("KeyboardType", {{"Default", K::Default}, {"ASCIICapable", K::ASCIICapable},
                                {"NumbersAndPunctuation", K::NumbersAndPunctuation}, {"URL", K::URL},
                                {"NumberPad", K::NumberPad}, {"PhonePad", K::PhonePad},
                                {"NamePhonePad", K::NamePhonePad}, {"EmailAddress", K::EmailAddress},
                                {"Social", K::Social}, {"Search", K::Search}, {"DecimalPad", K::DecimalPad}});
}

}  // namespace engine
