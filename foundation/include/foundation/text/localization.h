#pragma once
// Localization: the current language and its key-to-text table.
//
// A table is a text file of 'key=value' lines (ByteReader::ReadDictionary) stored as a bytes asset
// (BytesAsset) named "lan+" + the language in lower case, in a bundle of its own named by the hashed
// file name of that name + ".u3d". Tables are loaded through the content loader, which installs
// itself as the table source (SetTableSource) when it is created; the foundation does not link the
// loader. A table whose bundle is missing falls back to English; when English fails too the old table
// stays and localizationHasBeenSet keeps its value, so the start-up wait ends by its time limit.
//
// The stored choice is the stored-settings text "m_cs_Language"; reading `language` without a choice
// gives "Chinese". "ChineseSimplified" loads the Chinese table.
//
// Thread: main thread only (tables arrive through the loader's callbacks on the main thread).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/app_facts.h"
#include "engine/content/asset.h"
#include "engine/core/type_variant.h"
#include "foundation/bytes.h"

namespace Vantor {

// The language tables' asset type: the engine's bytes asset (field `bytes`).
using BytesAsset = engine::BytesAsset;

class Localization {
 public:
  Localization() = delete;

  static constexpr std::string_view KEY_LAN = "m_cs_Language";

  // What a table source is asked for: the bundle (hashed file name) and the asset name. It calls
  // exactly one of onLoaded (with the loaded asset, whatever it is) and onFailed (every base failed),
  // on the main thread, possibly before Load returns. onLoaded answers whether the asset was a table,
  // so the source can drop the table's bundle.
  struct TableRequest {
    std::string bundle;
    std::string assetName;
    std::function<bool(const engine::Variant& data)> onLoaded;
    std::function<void()> onFailed;
  };
  using TableSource = std::function<void(TableRequest request)>;
  static void SetTableSource(TableSource source);

  static const std::string& language();
  static void SetLanguageName(const std::string& value);
  // lan > 0: stores the language's name under KEY_LAN (nothing loads); otherwise deletes the key.
  static void SetLanguage(engine::SystemLanguage lan);
  static bool SelectLanguage(const std::string& language);
  static bool LoadAndSelect(const std::string& value);
  static bool LoadDictionary(const std::string& value);
  // Replaces the table with the one in bytes.
  static void Load(ByteView bytes);
  static std::string Get(const std::string& key);
  static bool Exists(const std::string& key);
  static const std::map<std::string, std::string>& dictionary();
  // Sets only localizationHasBeenSet (true when a table is given).
  static void SetDictionary(const std::map<std::string, std::string>* table);

  static bool localizationHasBeenSet();
  static void SetLocalizationHasBeenSet(bool value);

  // The asset name of a language's table: "lan+" + lower case, "ChineseSimplified" as "Chinese".
  static std::string TableName(const std::string& language);

  // Forgets the language, the table and the flag (a restart of the client; tests).
  static void Reset();
};

}  // namespace Vantor
