#pragma once
// The text rules of the input field: which characters a validation lets through, the character limit
// in UTF-16 units, and the masked form of a password. Text is UTF-8; bytes that are not UTF-8 are
// dropped.

#include <string>
#include <string_view>

#include "engine/ui/input_field.h"

namespace engine::input_text {

// NUL always goes, line breaks and tabs on a single line; then each character the validation refuses
// at its place; the text ends before the first character that would pass the limit (0: no limit).
std::string Validate(std::string_view text, InputField::CharacterValidation validation, int characterLimit,
                     bool singleLine);
// One '*' per character.
std::string Masked(std::string_view text);

}  // namespace engine::input_text
