#pragma once
// The plain records of the native extension bridge, and the partner's role-information upload built
// from them.
//
// Upload (the partner's protocol, spoken exactly):
//   data     = Base64(AES-128-CBC-PKCS7(key = iv = partner key bytes, UTF-8 of "[" + role record + "]"))
//   sign     = lower-case hex MD5 of "data=" + data + "apikey=" + partner API key
//   envelope = {"data":data,"game_id":game id,"encrypt":"MD5","sign":sign}
// Records serialise as compact JSON objects with their members in declaration order, every value a
// string (bytes that are not UTF-8 are replaced, so any script text serialises).

#include <string>

namespace Vantor::Platform {

struct PlatformConfig;

// Plain records the partner's answers use; no behaviour in the system.
struct JsonBean {
  int code = 0;
  std::string data;
};

struct LoginResultData {
  bool isSuc = false;
};

struct RoleRecord {
  std::string user_id;
  std::string game_id;
  std::string ServerId;
  std::string ServerName;
  std::string RoleId;
  std::string RoleName;
  std::string RoleLevel;
  std::string ChargeNum;
  std::string RoleVipLv;
};

struct RoleInfoEnvelope {
  std::string data;
  std::string game_id;
  std::string encrypt = "MD5";
  std::string sign;
};

std::string ToJson(const RoleRecord& record);
std::string ToJson(const RoleInfoEnvelope& envelope);

// The envelope for one role record under `config`'s partner key, API key and game id (the record's
// game_id is set from the config). Throws when the configured key is not 16 bytes.
RoleInfoEnvelope BuildRoleInfoEnvelope(RoleRecord record, const PlatformConfig& config);

// The login answer as it may be logged: every member whose name contains "token" or "session" (any
// case, at any depth, also inside JSON held in a string) reads "***". Text that is not JSON is not
// shown at all, only its length.
std::string RedactLoginAnswer(const std::string& answer);

}  // namespace Vantor::Platform
