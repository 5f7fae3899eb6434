#include "foundation/crypto/g_utility.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/bytes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "plain_function.h"
#include "text/text_units.h"

std::int32_t GUtility::HashString(std::string_view str) {
  std::uint32_t hash = 0x811C9DC5u;
  Vantor::detail::ForEachUtf16Unit(str, [&hash](char16_t unit) {
    hash = (hash ^ static_cast<std::uint32_t>(unit)) * 16777619u;
  });
  return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

std::string GUtility::Md5Sum(std::string_view input) {
  const std::string ascii = Vantor::detail::ToAsciiUnits(input);
  return Vantor::Cryptograph::CryptographHelper::Md5Bytes(Vantor::AsBytes(ascii));
}

namespace Vantor {

void RegisterGUtility() {
  using Vantor::detail::Fun;
  engine::ClassBuilder<GUtility>("GUtility")
      .Static("HashString", Fun<&GUtility::HashString>())
      .Static("Md5Sum", Fun<&GUtility::Md5Sum>());
}

}  // namespace Vantor
