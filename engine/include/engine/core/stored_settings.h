#pragma once
// StoredSettings: the player's key-value settings (integers, floats, strings), kept in one file.
//
// The file is read once, on construction; a missing file gives empty settings, a damaged one
// (unreadable, not our format, larger than kMaxFileBytes) logs a warning and gives empty settings.
// Save() writes every value to a temporary file beside it, flushes it to disk and renames it over
// the old file, so a crash at any moment leaves either the old or the new file whole. The
// destructor saves when anything changed since the last save.
//
// Each key holds one value of one type; a getter of another type than the stored one returns its
// default, and a setter replaces the value whatever its type was.
//
// File format (UTF-8 JSON):
//   {"format": "vantor-settings", "version": 1,
//    "values": {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "text"}}}
// Floats that are not finite are written as the strings "NaN", "Infinity", "-Infinity". Bytes of
// keys and strings that are not valid UTF-8 are saved as U+FFFD.
//
// Thread: main thread only (not locked). Not copyable or movable (the file belongs to one instance).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoredSettings {
 public:
  static constexpr std::string_view kDefaultFileName = "settings.json";
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

  // Settings stored in folder/fileName; the folder is created on the first save when missing.
  explicit StoredSettings(std::filesystem::path folder, std::string_view fileName = kDefaultFileName);
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now. On failure logs an error, leaves the old file as it was, keeps the values
  // in memory (still marked changed) and returns false.
  bool Save();

  const std::filesystem::path& FilePath() const { return path_; }
  // True when something changed since the file was read or last saved.
  bool HasUnsavedChanges() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  template <typename T>
  T GetTyped(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
