// The script-visible surface of the foundation, declared once with the type registry. Only what the
// scripts see is listed here; the C++ classes stay independent of the binding.

#include "foundation/foundation_exports.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "foundation/common.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "foundation/crypto/des_helper.h"
#include "foundation/crypto/g_utility.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/math/vector_int.h"
#include "foundation/math/vector_utils.h"
#include "script/engine_exports.h"

namespace Vantor {

namespace {

TLoggerUploadExport& UploadExport() {
  static TLoggerUploadExport send;
  return send;
}

using engine::ClassBuilder;
using engine::ClassKind;
using engine::Operator;
using Bytes = std::vector<std::uint8_t>;

// The registry's builders take lambdas and member functions; a plain function is wrapped in a lambda
// of the same signature.
template <class F>
struct FunctionLambda;
template <class R, class... A>
struct FunctionLambda<R (*)(A...)> {
  template <R (*Fn)(A...)>
  static auto Make() {
    return [](A... a) -> R { return Fn(std::forward<A>(a)...); };
  }
};
template <class R, class... A>
struct FunctionLambda<R (*)(A...) noexcept> : FunctionLambda<R (*)(A...)> {
  template <R (*Fn)(A...) noexcept>
  static auto Make() {
    return [](A... a) -> R { return Fn(std::forward<A>(a)...); };
  }
};
template <auto Fn>
auto Fun() {
  return FunctionLambda<decltype(Fn)>::template Make<Fn>();
}

// A name rule of one text that takes nil as the empty text, as the rules do for a null name.
template <std::string (*Fn)(std::string_view)>
auto NilAsEmpty() {
  return [](std::optional<std::string> text) { return Fn(text ? std::string_view(*text) : std::string_view()); };
}

void RegisterUtils() {
  using Utils::CUtils;
  ClassBuilder<CUtils>("Vantor.Utils.CUtils")
      .Constant("isRelease", CUtils::isRelease)
      .Constant("printLog", CUtils::printLog)
      .Constant("platform", std::string(CUtils::platform))
      .StaticProperty("currPersistentExist", Fun<&CUtils::currPersistentExist>(), Fun<&CUtils::SetCurrPersistentExist>())
      .StaticProperty("platformFloder", Fun<&CUtils::platformFloder>())
      .StaticProperty("realPersistentDataPath", Fun<&CUtils::realPersistentDataPath>(), Fun<&CUtils::SetRealPersistentDataPath>())
      .StaticProperty("realStreamingAssetsPath", Fun<&CUtils::realStreamingAssetsPath>(), Fun<&CUtils::SetRealStreamingAssetsPath>())
      .StaticProperty("androidFileStreamingAssetsPath", Fun<&CUtils::androidFileStreamingAssetsPath>())
      .StaticProperty("uncompressStreamingAssetsPath", Fun<&CUtils::uncompressStreamingAssetsPath>())
      .StaticProperty("realUncompressStreamingAssetsPath", Fun<&CUtils::realUncompressStreamingAssetsPath>())
      .StaticProperty("bundleIdentifier", Fun<&CUtils::bundleIdentifier>())
      .Static("GetRealPersistentDataPath", Fun<&CUtils::GetRealPersistentDataPath>())
      .Static("GetRealStreamingAssetsPath", Fun<&CUtils::GetRealStreamingAssetsPath>())
      .Static("GetPlatformFolderForAssetBundles", Fun<&CUtils::GetPlatformFolderForAssetBundles>())
      .Static("PathCombine", Fun<&CUtils::PathCombine>())
      .Static("GetRightFileName", NilAsEmpty<&CUtils::GetRightFileName>())
      .Static("GetAssetName", NilAsEmpty<&CUtils::GetAssetName>())
      .Static("GetSuffix", NilAsEmpty<&CUtils::GetSuffix>())
      .Static("GetBaseName", NilAsEmpty<&CUtils::GetBaseName>())
      .Static("GetAssetBundleName", NilAsEmpty<&CUtils::GetAssetBundleName>())
      .Static("InsertAssetBundleName", Fun<&CUtils::InsertAssetBundleName>())
      .Static("GetAssetPath", NilAsEmpty<&CUtils::GetAssetPath>())
      .Static("CheckWWWUrl", Fun<&CUtils::CheckWWWUrl>())
      .Static("GetAndroidABLoadPath", Fun<&CUtils::GetAndroidABLoadPath>())
      .Static("GetUDKey", Fun<&CUtils::GetUDKey>())
      .Static("DebugCastTime", Fun<&CUtils::DebugCastTime>());

  using Utils::Common;
  ClassBuilder<Common>("Vantor.Utils.Common")
      .Constant("ASSETBUNDLE_SUFFIX", std::string(Common::ASSETBUNDLE_SUFFIX))
      .Constant("CHECK_ASSETBUNDLE_SUFFIX", std::string(Common::CHECK_ASSETBUNDLE_SUFFIX))
      .Constant("DOT_BYTES", std::string(Common::DOT_BYTES))
      .Constant("LUA_BUNDLE_NAME_X86", std::string(Common::LUA_BUNDLE_NAME_X86))
      .Constant("LUA_BUNDLE_NAME_X64", std::string(Common::LUA_BUNDLE_NAME_X64))
      .Constant("CRC32_FILELIST_NAME", std::string(Common::CRC32_FILELIST_NAME))
      .Constant("CRC32_VER_FILENAME", std::string(Common::CRC32_VER_FILENAME))
      .Constant("CONFIG_CSV_NAME", std::string(Common::CONFIG_CSV_NAME))
      .Constant("HTTP_STRING", std::string(Common::HTTP_STRING))
      .Constant("HTTPS_STRING", std::string(Common::HTTPS_STRING))
      .Constant("JAR_FILE", std::string(Common::JAR_FILE))
      .Constant("IS_WEB_MODE", Common::IS_WEB_MODE);

  ClassBuilder<GUtility>("GUtility").Static("HashString", Fun<&GUtility::HashString>()).Static("Md5Sum", Fun<&GUtility::Md5Sum>());

  ClassBuilder<TLogger>("TLogger")
      .Static("Init", Fun<&TLogger::Init>())
      .Static("AddUpLogInfo", Fun<&TLogger::AddUpLogInfo>())
      .Static("Err", Fun<&TLogger::Err>())
      .Static("Dbg", Fun<&TLogger::Dbg>())
      .Static("LogSys", Fun<&TLogger::LogSys>())
      .Static("Log", Fun<&TLogger::Log>())
      .Static("UploadLog", [](const std::string& appid, const std::string& appkey, const std::string& url,
                              script::LuaFunction onComplete) {
        if (!UploadExport()) {
          engine::Log::Warning("TLogger.UploadLog: no log uploader is installed");
          return;
        }
        UploadExport()(appid, appkey, url, std::move(onComplete));
      });
}

void RegisterCryptograph() {
  using Cryptograph::CryptographHelper;
  ClassBuilder<CryptographHelper>("Vantor.Cryptograph.CryptographHelper")
      .Static("Md5String", Fun<&CryptographHelper::Md5String>())
      .Static("Md5Bytes", [](const Bytes& bytes) { return CryptographHelper::Md5Bytes(bytes); })
      .Static("Md5BytesTo32", [](const Bytes& bytes) { return CryptographHelper::Md5BytesTo32(bytes); })
      .Static("CrypfString", [](std::string_view source, std::optional<std::string> key) {
        return CryptographHelper::CrypfString(source, key.value_or(std::string()));
      })
      .Static("Base64ToString", [](const Bytes& bytes) { return CryptographHelper::Base64ToString(bytes); })
      .Static("Base64ToBinary", Fun<&CryptographHelper::Base64ToBinary>())
      .Static("Encrypt", [](const Bytes& plain, const Bytes& key, const Bytes& iv) {
        return CryptographHelper::Encrypt(plain, key, iv);
      })
      .Static("Decrypt", [](const Bytes& encrypted, const Bytes& key, const Bytes& iv) {
        return CryptographHelper::Decrypt(encrypted, key, iv);
      });

  using Cryptograph::KeyVData;
  ClassBuilder<KeyVData>("Vantor.Cryptograph.KeyVData")
      .Constructor<>()
      .Field("KEY", &KeyVData::KEY)
      .Field("IV", &KeyVData::IV)
      .Field("verion", &KeyVData::verion);

  using Cryptograph::DESHelper;
  ClassBuilder<DESHelper>("Vantor.Cryptograph.DESHelper")
      .Base<engine::Component>()
      .Property("KEYData", [](const DESHelper& d) { return d.KEYData; },
                [](DESHelper& d, std::shared_ptr<KeyVData> data) { d.KEYData = std::move(data); })
      .Property("IVData", [](const DESHelper& d) { return d.IVData; },
                [](DESHelper& d, std::shared_ptr<KeyVData> data) { d.IVData = std::move(data); })
      .Property("Key", &DESHelper::Key)
      .Property("IV", &DESHelper::IV)
      .StaticProperty("instance", Fun<&DESHelper::instance>());
}

// Equals(object): false unless the other value is a vector of the same type with equal components.
template <class V>
bool EqualsObject(const V& self, const engine::Variant& other) {
  if (other.GetKind() != engine::Variant::Kind::Instance) return false;
  const engine::InstanceValue& instance = other.AsInstance();
  if (instance.cls != engine::ClassOfOrNull<V>() || !instance.object) return false;
  return *static_cast<const V*>(instance.object.get()) == self;
}

void RegisterVectors() {
  {
    ClassBuilder<Vector2i> b("Vector2i", ClassKind::Value);
    b.Constructor<>()
        .Constructor<std::int32_t, std::int32_t>()
        .Field("x", &Vector2i::x)
        .Field("y", &Vector2i::y)
        .StaticProperty("zero", [] { return Vector2i::zero; })
        .StaticProperty("one", [] { return Vector2i::one; })
        .StaticProperty("up", [] { return Vector2i::up; })
        .StaticProperty("down", [] { return Vector2i::down; })
        .StaticProperty("left", [] { return Vector2i::left; })
        .StaticProperty("right", [] { return Vector2i::right; })
        .Static("Min", [](const Vector2i& a, const Vector2i& c) { return Vector2i::Min(a, c); })
        .Static("Max", [](const Vector2i& a, const Vector2i& c) { return Vector2i::Max(a, c); })
        .Method("Equals", [](const Vector2i& self, const engine::Variant& other) { return EqualsObject(self, other); })
        .Method("GetHashCode", &Vector2i::GetHashCode)
        .Method("ToString", &Vector2i::ToString)
        .Operator(Operator::Add, [](const Vector2i& a, const Vector2i& c) { return a + c; })
        .Operator(Operator::Sub, [](const Vector2i& a, const Vector2i& c) { return a - c; })
        .Operator(Operator::Eq, [](const Vector2i& a, const Vector2i& c) { return a == c; })
        .Operator(Operator::ToString, [](const Vector2i& v) { return v.ToString(); });
  }
  {
    ClassBuilder<Vector3i> b("Vector3i", ClassKind::Value);
    b.Constructor<>()
        .Constructor<std::int32_t, std::int32_t>()
        .Constructor<std::int32_t, std::int32_t, std::int32_t>()
        .Field("x", &Vector3i::x)
        .Field("y", &Vector3i::y)
        .Field("z", &Vector3i::z)
        .StaticProperty("zero", [] { return Vector3i::zero; })
        .StaticProperty("one", [] { return Vector3i::one; })
        .StaticProperty("forward", [] { return Vector3i::forward; })
        .StaticProperty("back", [] { return Vector3i::back; })
        .StaticProperty("up", [] { return Vector3i::up; })
        .StaticProperty("down", [] { return Vector3i::down; })
        .StaticProperty("left", [] { return Vector3i::left; })
        .StaticProperty("right", [] { return Vector3i::right; })
        .StaticProperty("directions", [] {
          return std::vector<Vector3i>(Vector3i::directions.begin(), Vector3i::directions.end());
        })
        .Static("Min", [](const Vector3i& a, const Vector3i& c) { return Vector3i::Min(a, c); })
        .Static("Max", [](const Vector3i& a, const Vector3i& c) { return Vector3i::Max(a, c); })
        .Static("DistanceSquared", [](const Vector3i& a, const Vector3i& c) { return Vector3i::DistanceSquared(a, c); })
        .Method("DistanceSquared", [](const Vector3i& self, const Vector3i& v) { return Vector3i::DistanceSquared(self, v); })
        .Static("Convert", [](const engine::Vector3& v) { return Vector3i::Convert(v); })
        .Static("Convert", [](float x, float y, float z) { return Vector3i::Convert(x, y, z); })
        .Method("Equals", [](const Vector3i& self, const engine::Variant& other) { return EqualsObject(self, other); })
        .Method("GetHashCode", &Vector3i::GetHashCode)
        .Method("ToString", &Vector3i::ToString)
        .Operator(Operator::Add, [](const Vector3i& a, const Vector3i& c) { return a + c; })
        .Operator(Operator::Sub, [](const Vector3i& a, const Vector3i& c) { return a - c; })
        .Operator(Operator::Eq, [](const Vector3i& a, const Vector3i& c) { return a == c; })
        .Operator(Operator::ToString, [](const Vector3i& v) { return v.ToString(); });
  }
  ClassBuilder<VectorUtils>("VectorUtils")
      .Static("Vector3To2D", Fun<&VectorUtils::Vector3To2D>())
      .Static("Vector2To3D", Fun<&VectorUtils::Vector2To3D>())
      .Static("RotateVector2ByRad", Fun<&VectorUtils::RotateVector2ByRad>())
      .Static("RotateVector2ByDeg", Fun<&VectorUtils::RotateVector2ByDeg>());
}

}  // namespace

void SetTLoggerUploadExport(TLoggerUploadExport send) { UploadExport() = std::move(send); }

void RegisterFoundationExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    RegisterUtils();
    RegisterCryptograph();
    RegisterVectors();
  });
}

}  // namespace Vantor
