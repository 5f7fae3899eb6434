// AppFacts: the enumeration names that scripts and log lines show.

#include "engine/core/app_facts.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// ORDER NetworkReachability
constexpr std::array<std::string_view, 3> kReachabilityNames = {
    "NotReachable",
    "ReachableViaCarrierDataNetwork",
    "ReachableViaLocalAreaNetwork",
};

// ORDER SystemLanguage
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German",
    "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean",
    "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};
// A name's index is its enumerator's numeric value, so both lists must be edited together. With 43
// names, Unknown must be 42 and stay last. The check compares counts only: two swapped names still
// compile.
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1,
              "the language names must follow SystemLanguage one for one");
static_assert(kReachabilityNames.size() ==
                  static_cast<std::size_t>(NetworkReachability::ReachableViaLocalAreaNetwork) + 1,
              "the reachability names must follow NetworkReachability one for one");

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
  // A negative value becomes a huge index in the unsigned cast, so the single comparison covers
  // both ends. Reachability value 3, one past the last, gives an empty view.
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view{};
}

// Exact, case-sensitive search: "Arabic" gives index 1, "arabic" gives nullopt. Enum appears only
// in the return type, so callers must spell it out.
template <typename Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view NetworkReachabilityName(NetworkReachability value) { return NameOf(kReachabilityNames, value); }
std::string_view SystemLanguageName(SystemLanguage value) { return NameOf(kLanguageNames, value); }

std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
  return Parse<NetworkReachability>(kReachabilityNames, name);
}

// "Unknown" is a listed name and parses to SystemLanguage::Unknown, whereas text outside the list
// gives nullopt; callers can tell the two apart.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  return Parse<SystemLanguage>(kLanguageNames, name);
}

}  // namespace engine
