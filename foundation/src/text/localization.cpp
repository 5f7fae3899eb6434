/*
 * Keeps the current language and its key-to-text table in one shared state. Choosing a language
 * builds a TableRequest and hands it to the installed source, which answers through onLoaded or
 * onFailed; Get and Exists then search whatever table is in place. Storing a choice and loading a
 * table are separate: SelectLanguage only writes the preference, SetLanguageName only switches and
 * loads. SetTableSource has to run before the first load, or no table is requested.
 */
#include "foundation/text/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/text/byte_reader.h"
#include "foundation/common.h"
#include "foundation/files/cutils.h"

namespace Vantor {

namespace {

struct LocalizationState {
  std::string language;
  std::map<std::string, std::string> table;
  bool hasBeenSet = false;
  Localization::TableSource source;
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Both names share one table: "ChineseSimplified" and "Chinese" lead to the prefix followed by
// "chinese". Applying this twice changes nothing.
std::string TableLanguage(const std::string& value) { return value == "ChineseSimplified" ? std::string("Chinese") : value; }

}  // namespace

void Localization::SetTableSource(TableSource source) { State().source = std::move(source); }

const std::string& Localization::language() {
  LocalizationState& s = State();
  if (s.language.empty()) {
    // Assigned before loading: if the source fails during the call, onFailed switches to English,
    // and a later assignment here would overwrite that. The returned reference shows the fallback
    // too.
    s.language = engine::World::Current().Prefs().GetString(KEY_LAN, "Chinese");
    LoadAndSelect(s.language);
  }
  return s.language;
}

void Localization::SetLanguageName(const std::string& value) {
  LocalizationState& s = State();
  // Asking for the current language again does not reload its table.
  if (value == s.language) return;
  s.language = value;
  LoadAndSelect(value);
}

void Localization::SetLanguage(engine::SystemLanguage lan) {
  // Zero and negative values erase the stored choice. The language and table in use stay as they
  // are in both branches.
  if (static_cast<int>(lan) > 0) {
    SelectLanguage(std::string(engine::SystemLanguageName(lan)));
  } else {
    engine::World::Current().Prefs().DeleteKey(KEY_LAN);
  }
}

bool Localization::SelectLanguage(const std::string& language) {
  engine::World::Current().Prefs().SetString(KEY_LAN, language);
  return true;
}

// True means only that the name was not empty; whether a table arrives is known later, through the
// request's callbacks.
bool Localization::LoadAndSelect(const std::string& value) {
  if (value.empty()) return false;
  LoadDictionary(value);
  return true;
}

std::string Localization::TableName(const std::string& language) {
  return std::string(Vantor::Utils::Common::LANGUAGE_PREFIX) + Lower(TableLanguage(language));
}

bool Localization::LoadDictionary(const std::string& value) {
  const std::string lang = TableLanguage(value);
  const std::string name = TableName(lang);
  TableRequest request;
  request.assetName = name;
  request.bundle = Vantor::Utils::CUtils::GetRightFileName(name + ".u3d");
  request.onLoaded = [](const engine::Variant& data) {
    if (data.GetKind() != engine::Variant::Kind::Object) return false;
    auto* asset = dynamic_cast<engine::BytesAsset*>(data.AsObject().Get());
    if (!asset) return false;
    // An empty asset leaves the previous table in place but still counts as loaded, which ends a
    // WaitForLanguageHasBeenSet.
    if (!asset->Bytes().empty()) Load(asset->Bytes());
    State().hasBeenSet = true;
    return true;
  };
  // lang is captured by copy, so the callback does not depend on the caller's string if the source
  // runs it later.
  request.onFailed = [lang] {
    // The check ends the chain of fallbacks: a failing German table leads to English, and a
    // failing English table leads nowhere.
    if (Lower(lang) != "english") SetLanguageName("English");
  };
  const TableSource& source = State().source;
  if (!source) {
    engine::Log::Warning("Localization: no table source is installed; the table " + name + " cannot load");
    return true;
  }
  TableSource copy = source;  // the source may be replaced while it runs
  copy(std::move(request));
  return true;
}

void Localization::Load(ByteView bytes) {
  LocalizationState& s = State();
  s.table.clear();
  ByteReader reader(bytes);
  // The whole table is replaced, so a key that the new language lacks does not fall back to the
  // old text.
  s.table = reader.ReadDictionary();
}

// A missing key and a key with empty text both give an empty string; Exists tells them apart.
std::string Localization::Get(const std::string& key) {
  const auto& table = State().table;
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

bool Localization::Exists(const std::string& key) { return State().table.contains(key); }

const std::map<std::string, std::string>& Localization::dictionary() { return State().table; }

void Localization::SetDictionary(const std::map<std::string, std::string>* table) {
  State().hasBeenSet = table != nullptr;
}

bool Localization::localizationHasBeenSet() { return State().hasBeenSet; }
void Localization::SetLocalizationHasBeenSet(bool value) { State().hasBeenSet = value; }

// The table source is kept, so the next call to language() reads the preference and loads again.
void Localization::Reset() {
  LocalizationState& s = State();
  s.language.clear();
  s.table.clear();
  s.hasBeenSet = false;
}

void RegisterLocalization() {
  // Assigning language from a script goes through SetLanguageName: it loads the table but does not
  // store the choice.
  engine::ClassBuilder<Localization>("Vantor.Localization", engine::ClassKind::Shared)
      .Constant("KEY_LAN", std::string(Localization::KEY_LAN))
      .StaticProperty("language", [] { return Localization::language(); },
                      [](const std::string& value) { Localization::SetLanguageName(value); })
      .StaticProperty("localizationHasBeenSet", [] { return Localization::localizationHasBeenSet(); },
                      [](bool value) { Localization::SetLocalizationHasBeenSet(value); })
      .Static("SetLanguage", [](int lan) { Localization::SetLanguage(static_cast<engine::SystemLanguage>(lan)); })
      .Static("Load", [](const std::vector<std::uint8_t>& bytes) { Localization::Load(bytes); })
      .Static("Get", [](const std::string& key) { return Localization::Get(key); })
      .Static("Exists", [](const std::string& key) { return Localization::Exists(key); });
}

}  // namespace Vantor
