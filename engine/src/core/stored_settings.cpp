// StoredSettings: the value map, its JSON file and the rules for a file that is not what we wrote.
//
// Loading checks everything it reads: the size first (a huge file is not ours), then the JSON,
// then the header, then each entry. A bad header discards the file (we cannot tell what the rest
// means); a bad entry is skipped and counted, and the good ones are kept.

#include "engine/core/stored_settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Save writes this name and the version, and Load demands both. Changing either makes Load turn
// down every settings file already written, as there is no conversion step.
constexpr std::string_view kFormatName = "vantor-settings";
constexpr int kFormatVersion = 1;

void Warn(const std::filesystem::path& path, const std::string& what) {
  Log::Warning("StoredSettings: " + path.string() + " " + what);
}

Json FloatToJson(float value) {
  // JSON has no notation for NaN or the infinities, so they are stored as text that FloatFromJson
  // turns back. A finite float widens to double exactly and therefore reads back as the same
  // value.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& j) {
  // Any JSON number will do, including one without a fraction such as 3. Text is accepted only for
  // the three spellings that FloatToJson writes.
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (!j.is_string()) return std::nullopt;
  const auto& text = j.get_ref<const std::string&>();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

// One entry: an object with exactly one member, "int", "float" or "string".
template <typename Value>
std::optional<Value> EntryFromJson(const Json& entry) {
  // The single member is both type tag and value. An entry such as {"int": 1, "float": 2} would be
  // ambiguous and is refused.
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto member = entry.begin();
  const std::string& kind = member.key();
  const Json& value = member.value();
  if (kind == "int") {
    // 1.0 is a floating-point number to the parser, so it is refused under "int" and not rounded.
    if (!value.is_number_integer()) return std::nullopt;
    // The parser keeps non-negative integers as unsigned 64-bit values, so they are compared as
    // such. Read as signed, 18446744073709551615 would turn into -1 and pass the range check; here
    // it is refused, as is 2147483648.
    if (value.is_number_unsigned()) {
      const auto n = value.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return Value(static_cast<int>(n));
    }
    const auto n = value.get<std::int64_t>();
    // The check comes before the narrowing cast: -2147483648 still fits an int, -2147483649 makes
    // the entry count as damaged.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(n));
  }
  if (kind == "float") {
    if (auto f = FloatFromJson(value)) return Value(*f);
    return std::nullopt;
  }
  if (kind == "string" && value.is_string()) return Value(value.get<std::string>());
  return std::nullopt;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder, std::string_view fileName)
    : path_(std::move(folder) / std::filesystem::path(fileName)) {
  // Load does not touch dirty_. A damaged file therefore stays on disk as it is until a changed
  // setting or an explicit Save replaces it.
  Load();
}

StoredSettings::~StoredSettings() {
  // Settings that were only read cause no write. Save logs its own failure, so its result is not
  // needed here.
  if (dirty_) Save();
}

void StoredSettings::Load() {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  if (ec || !exists) return;  // first run

  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (ec) {
    Warn(path_, "cannot be read (" + ec.message() + "); starting with empty settings");
    return;
  }
  if (size > kMaxFileBytes) {
    Warn(path_, "is damaged (" + std::to_string(size) + " bytes, more than settings can be); starting with empty settings");
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened leaves the stream failed without eof and ends here. An empty
  // file gets past this and is turned down by the parser.
  if (!in && !in.eof()) {
    Warn(path_, "cannot be read; starting with empty settings");
    return;
  }

  const Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    Warn(path_, "is damaged (not valid JSON); starting with empty settings");
    return;
  }
  // The order of the tests matters: value() throws when the root is not an object, and reading a
  // missing key with [] on a const Json is undefined, so is_object and contains must come first.
  if (!root.is_object() || root.value("format", Json()) != kFormatName || !root.contains("values") ||
      !root["values"].is_object()) {
    Warn(path_, "is damaged (not a settings file); starting with empty settings");
    return;
  }
  // A missing version yields a null Json, which fails the integer test and is treated as unknown.
  // The reference keeps the returned temporary alive.
  const Json& version = root.value("version", Json());
  if (!version.is_number_integer() || version.get<std::int64_t>() != kFormatVersion) {
    Warn(path_, "has an unknown version; starting with empty settings");
    return;
  }

  std::size_t skipped = 0;
  // Each entry stands alone: of three entries where one is {"int": "x"}, two are kept and skipped
  // becomes 1.
  for (const auto& [key, entry] : root["values"].items()) {
    if (auto value = EntryFromJson<Value>(entry)) {
      values_.insert_or_assign(key, std::move(*value));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) Warn(path_, "has " + std::to_string(skipped) + " damaged entries; they were skipped");
}

bool StoredSettings::Save() {
  Json values = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      // Each value is wrapped with its type name, giving {"int": 5}. A bare number would not tell
      // an int from a float on loading, and the getters insist on the type.
      values[key] = Json{{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      values[key] = Json{{"float", FloatToJson(*f)}};
    } else {
      values[key] = Json{{"string", std::get<std::string>(value)}};
    }
  }
  const Json root{{"format", kFormatName}, {"version", kFormatVersion}, {"values", std::move(values)}};
  // Bytes that are not UTF-8 (scripts can store any bytes) are replaced rather than failing the save.
  const std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace);

  std::error_code ec;
  // A bare file name has no parent path, and creating a folder with an empty name would fail, so
  // the step is left out and ec stays clear.
  if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), ec);
  std::string error;
  if (ec) {
    error = "cannot create folder " + path_.parent_path().string() + ": " + ec.message();
  } else if (detail::WriteFileAtomically(path_, text, error)) {
    // Cleared only after the file was written. After a failure the settings stay dirty, so the
    // destructor or a later Save tries again.
    dirty_ = false;
    return true;
  }
  Log::Error("StoredSettings: saving failed, " + error);
  return false;
}

template <typename T>
T StoredSettings::GetTyped(std::string_view key, T defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted. After SetInt("volume", 3), GetFloat("volume", 1.0f) returns 1.0f, the
  // same as if the key were missing.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const { return GetTyped(key, defaultValue); }

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
  return GetTyped(key, defaultValue);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  return GetTyped(key, std::string(defaultValue));
}

// Replaces the value whatever its former type, so a key can change from int to string. Setting an
// equal value still marks the settings dirty.
void StoredSettings::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }
void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting an unknown key changes nothing and must not cause a write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void StoredSettings::DeleteAll() {
  // With nothing stored there is nothing to save, so dirty_ keeps its state.
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

}  // namespace engine
