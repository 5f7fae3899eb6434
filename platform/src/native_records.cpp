#include "platform/native_records.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/bytes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

namespace {

using Ordered = nlohmann::ordered_json;
using Vantor::Cryptograph::CryptographHelper;

std::string Dump(const Ordered& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

bool IsSecretName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("token") != std::string::npos || name.find("session") != std::string::npos;
}

constexpr int kMaxRedactDepth = 16;

void Redact(Ordered& json, int depth) {
  if (depth > kMaxRedactDepth) {
    json = "***";
    return;
  }
  if (json.is_object()) {
    for (auto& [key, value] : json.items()) {
      if (IsSecretName(key))
        value = "***";
      else
        Redact(value, depth + 1);
    }
  } else if (json.is_array()) {
    for (auto& value : json) Redact(value, depth + 1);
  } else if (json.is_string()) {
    // Partners often nest a JSON document in a string member.
    const std::string& text = json.get_ref<const std::string&>();
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
    Ordered inner = Ordered::parse(text, nullptr, false);
    if (inner.is_discarded()) return;
    Redact(inner, depth + 1);
    json = Dump(inner);
  }
}

}  // namespace

std::string ToJson(const RoleRecord& r) {
  Ordered j;
  j["user_id"] = r.user_id;
  j["game_id"] = r.game_id;
  j["ServerId"] = r.ServerId;
  j["ServerName"] = r.ServerName;
  j["RoleId"] = r.RoleId;
  j["RoleName"] = r.RoleName;
  j["RoleLevel"] = r.RoleLevel;
  j["ChargeNum"] = r.ChargeNum;
  j["RoleVipLv"] = r.RoleVipLv;
  return Dump(j);
}

std::string ToJson(const RoleInfoEnvelope& e) {
  Ordered j;
  j["data"] = e.data;
  j["game_id"] = e.game_id;
  j["encrypt"] = e.encrypt;
  j["sign"] = e.sign;
  return Dump(j);
}

RoleInfoEnvelope BuildRoleInfoEnvelope(RoleRecord record, const PlatformConfig& config) {
  record.game_id = config.partnerGameId;
  const std::string plain = "[" + ToJson(record) + "]";
  const ByteView key = AsBytes(config.partnerKey);
  const Bytes cipher = CryptographHelper::Encrypt(AsBytes(plain), key, key);
  RoleInfoEnvelope envelope;
  envelope.data = CryptographHelper::Base64ToString(cipher);
  envelope.game_id = config.partnerGameId;
  envelope.sign = CryptographHelper::Md5String("data=" + envelope.data + "apikey=" + config.partnerApiKey);
  return envelope;
}

std::string RedactLoginAnswer(const std::string& answer) {
  Ordered json = Ordered::parse(answer, nullptr, false);
  if (json.is_discarded()) return "(" + std::to_string(answer.size()) + " bytes, not shown)";
  Redact(json, 0);
  return Dump(json);
}

void RegisterLoginResultData() {
  engine::ClassBuilder<LoginResultData>("LoginResultData").Constructor<>().Field("isSuc", &LoginResultData::isSuc);
}

}  // namespace Vantor::Platform
