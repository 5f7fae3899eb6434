// The partner's role-information upload, against a loopback partner that decrypts and checks it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http_peers.h"
#include "platform/native_extension.h"
#include "platform/native_records.h"
#include "platform/platform_config.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using Vantor::Platform::NativeExtension;
using Vantor::Platform::NativeExtensionPlugin;

constexpr const char* kKey = "k3yFor7hePartnr!";
constexpr const char* kApiKey = "ap1-k3y!";

class RoleInfoUploadTest : public PlatformTest {
 protected:
  RoleInfoUploadTest() {
    SetConfig([this](Vantor::Platform::PlatformConfig& c) {
      c.partnerPort = partner_.Port();
      c.partnerKey = kKey;
      c.partnerApiKey = kApiKey;
      c.partnerGameId = "207";
    });
  }
  PartnerPeer partner_{kKey, kApiKey};
};

TEST_F(RoleInfoUploadTest, ReportSendsTheLevelUpAndAnEncryptedSignedRoleRecord) {
  EXPECT_EQ(NativeExtensionPlugin::req_url(),
            "http://127.0.0.1:" + std::to_string(partner_.Port()) + "/sdk/userRoleInfo/updateRoleInfo.do");
  NativeExtension::TryCall("Report", {"s-12", "31", "Server Twelve", "勇者", "user-9", "role-77", "1200", "5"});

  const auto levelUps = Calls().To(NativeExtensionPlugin::qrta_JavaClazz, "levelUp");
  ASSERT_EQ(levelUps.size(), 1u);
  EXPECT_EQ(levelUps[0].args[3], javaside::JavaValue::String(std::string("勇者")));

  ASSERT_TRUE(FramesUntil([&] { return partner_.Count() == 1; }));
  const PartnerPeer::Upload upload = partner_.Uploads()[0];
  EXPECT_EQ(upload.method, "PUT");
  EXPECT_TRUE(upload.problem.empty()) << upload.problem;
  EXPECT_TRUE(upload.signatureOk);
  EXPECT_GT(upload.cipherBytes, 0u);
  EXPECT_EQ(upload.cipherBytes % 16, 0u);

  std::vector<std::string> envelopeKeys;
  for (const auto& [key, value] : upload.envelope.items()) envelopeKeys.push_back(key);
  EXPECT_EQ(envelopeKeys, (std::vector<std::string>{"data", "game_id", "encrypt", "sign"}));
  EXPECT_EQ(upload.envelope["game_id"], "207");
  EXPECT_EQ(upload.envelope["encrypt"], "MD5");

  ASSERT_TRUE(upload.roles.is_array());
  ASSERT_EQ(upload.roles.size(), 1u);
  const auto& role = upload.roles[0];
  std::vector<std::string> roleKeys;
  for (const auto& [key, value] : role.items()) roleKeys.push_back(key);
  EXPECT_EQ(roleKeys, (std::vector<std::string>{"user_id", "game_id", "ServerId", "ServerName", "RoleId", "RoleName",
                                                "RoleLevel", "ChargeNum", "RoleVipLv"}));
  EXPECT_EQ(role, nlohmann::ordered_json::parse(
                      R"({"user_id":"user-9","game_id":"207","ServerId":"s-12","ServerName":"Server Twelve",
                          "RoleId":"role-77","RoleName":"勇者","RoleLevel":"31","ChargeNum":"1200","RoleVipLv":"5"})"));
  // The data is logged (it is encrypted); the keys are not.
  EXPECT_TRUE(log_.Contains("data = " + upload.envelope["data"].get<std::string>()));
  for (const engine::LogLine& line : log_.Lines()) {
    EXPECT_EQ(line.text.find(kKey), std::string::npos);
    EXPECT_EQ(line.text.find(kApiKey), std::string::npos);
  }
}

TEST_F(RoleInfoUploadTest, AnUnreachablePartnerIsIgnored) {
  SetConfig([](Vantor::Platform::PlatformConfig& c) { c.partnerPort = kClosedPort; });
  NativeExtension::TryCall("Report", {"s", "1", "n", "p", "u", "r", "0", "0"});
  Frame(8);
  EXPECT_EQ(partner_.Count(), 0u);
}

TEST(RoleInfoEnvelope, IsWholeBlocksSignedOverTheBase64Text) {
  Vantor::Platform::PlatformConfig config;
  config.partnerKey = kKey;
  config.partnerApiKey = kApiKey;
  // 16 bytes of role text or not, the cipher is padded to whole blocks.
  const auto envelope = Vantor::Platform::BuildRoleInfoEnvelope({}, config);
  EXPECT_EQ(envelope.sign, Md5Hex("data=" + envelope.data + "apikey=" + kApiKey));
  EXPECT_EQ(envelope.data.size() % 4, 0u);
  EXPECT_EQ(Vantor::Platform::ToJson(envelope),
            R"({"data":")" + envelope.data + R"(","game_id":"101","encrypt":"MD5","sign":")" + envelope.sign + R"("})");
  config.partnerKey = "short";
  EXPECT_ANY_THROW(Vantor::Platform::BuildRoleInfoEnvelope({}, config));
}

}  // namespace
}  // namespace platform_test
