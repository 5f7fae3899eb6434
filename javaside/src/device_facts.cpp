// Device facts read from the machine. Every read is best effort: a fact that cannot be read keeps the
// value a device without it would report.

#include "javaside/device_facts.h"

#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace javaside {

namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

std::string MachineSerial() {
  std::string id = FirstLine("/etc/machine-id");
  if (!id.empty()) return id;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "unknown";
}

// "aa:bb:cc:dd:ee:ff" as bytes; empty for anything else or an all-zero address (the loopback's).
std::vector<std::uint8_t> ParseHardwareAddress(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  unsigned b[6];
  if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6) return {};
  for (unsigned v : b) bytes.push_back(static_cast<std::uint8_t>(v));
  if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t v) { return v == 0; })) return {};
  return bytes;
}

// The interfaces in the system's index order; the first with a hardware address wins.
std::vector<std::uint8_t> FirstHardwareAddress(std::string* text) {
  std::vector<std::uint8_t> found;
  if (struct if_nameindex* list = if_nameindex()) {
    for (struct if_nameindex* i = list; i->if_index != 0 && i->if_name; ++i) {
      const std::string line = FirstLine(std::string("/sys/class/net/") + i->if_name + "/address");
      found = ParseHardwareAddress(line);
      if (!found.empty()) {
        *text = line;
        break;
      }
    }
    if_freenameindex(list);
  }
  return found;
}

// "en_US.UTF-8" -> ("en", "US"); "C" and "POSIX" say nothing.
void ReadLocale(DeviceFacts& facts) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") continue;
    const auto cut = locale.find_first_of("_-");
    const std::string language = locale.substr(0, cut);
    if (language.size() < 2 || language.size() > 3) continue;
    facts.language = language;
    if (cut != std::string::npos && cut + 1 < locale.size()) facts.country = locale.substr(cut + 1);
    return;
  }
}

}  // namespace

DeviceFacts DeviceFacts::FromMachine() {
  DeviceFacts facts;
  facts.serial = MachineSerial();
  std::string text;
  facts.firstInterfaceAddress = FirstHardwareAddress(&text);
  if (!facts.firstInterfaceAddress.empty()) facts.macAddress = text;
  ReadLocale(facts);
  return facts;
}

}  // namespace javaside
