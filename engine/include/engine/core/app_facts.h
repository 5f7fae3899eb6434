#pragma once
// AppFacts: the facts a device platform would report about the app and the device, kept as plain
// settings so that the runner (from its command-line options) and tests choose them. The defaults
// describe a desktop run from the working folder. Paths are text as scripts see them.
//
// Thread: a plain value; the World's copy is read and written on the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ORDER NetworkReachability: the numbers are the ones scripts see; the name table in
// app_facts.cpp follows this order.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// ORDER SystemLanguage: the numbers are the ones scripts see; the name table in app_facts.cpp
// follows this order.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown,
};

// The enumeration names ("NotReachable", "English", "ChineseSimplified", ...).
std::string_view NetworkReachabilityName(NetworkReachability value);
std::string_view SystemLanguageName(SystemLanguage value);
// Exact, case-sensitive names; nullopt for anything else.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// Memory figures in bytes, as an engine profiler reports them. Settable so that tests can drive
// memory pressure; nothing measures them on its own.
struct MemoryUse {
  std::uint64_t totalAllocatedBytes = 64ull << 20;
  std::uint64_t totalReservedBytes = 64ull << 20;
  std::uint64_t unusedReservedBytes = 0;
  std::uint64_t managedHeapSizeBytes = 8ull << 20;
  std::uint64_t managedHeapUsedBytes = 4ull << 20;
};

struct AppFacts {
  // Where the app writes its own files (kept across runs).
  std::string persistentDataPath = "data";
  // The built-in content folder (bundles and scripts shipped with the app).
  std::string appContentPath = "app";
  // The installed package's own folder.
  std::string appDataPath = "app";
  // Where the app may cache files that the system may remove.
  std::string temporaryCachePath = "cache";

  std::string appVersion = "1.0.0";
  std::string appIdentifier = "com.vantor.client";
  std::string engineVersion = "1.0.0";
  // The platform enumeration name.
  std::string platformName = "LinuxPlayer";
  std::string operatingSystem = "Linux";
  std::string deviceModel = "Desktop";
  std::string deviceName = "desktop";
  int systemMemorySizeMb = 8192;

  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  SystemLanguage systemLanguage = SystemLanguage::English;

  // Screen size in pixels.
  int screenWidth = 1334;
  int screenHeight = 750;

  MemoryUse memory;
};

}  // namespace engine
