#include "random_hex.h"

#include <random>

namespace javaside::detail {

std::string RandomHex(std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::mt19937_64 generator(device());
  std::uniform_int_distribution<int> pick(0, 15);
  std::string out(digits, '0');
  for (char& c : out) c = kDigits[pick(generator)];
  return out;
}

}  // namespace javaside::detail
