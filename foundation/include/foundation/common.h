/*
 * Holds compile-time constants only; static constexpr members are implicitly inline, so many
 * sources can include them without a separate definition or any start-up initialisation order.
 */
#pragma once
// Name constants shared by the loader, the start-up sequence and the scripts, and the framework's
// version number.

#include <cstdint>
#include <string_view>

namespace Vantor {

struct Version {
  static constexpr std::uint32_t VERSION = 1026;
};

namespace Utils {

struct Common {
  static constexpr std::string_view ASSETBUNDLE_SUFFIX = "u3d";
  // Unlike ASSETBUNDLE_SUFFIX this includes the dot, so an ends-with test rejects "menu3d", which
  // the bare "u3d" would accept.
  static constexpr std::string_view CHECK_ASSETBUNDLE_SUFFIX = ".u3d";
  static constexpr std::string_view DOT_BYTES = ".bytes";
  static constexpr std::string_view LUACFOLDER = "LuaBytes";
  static constexpr std::string_view LUA_BUNDLE_NAME_X86 = "luabytesAsset32";
  static constexpr std::string_view LUA_BUNDLE_NAME_X64 = "luabytesAsset64";
  static constexpr std::string_view LUA_TMP_FOLDER = "PW";
  static constexpr std::string_view CRC32_FILELIST_NAME = "filemanifest.u3d";
  static constexpr std::string_view CRC32_VER_FILENAME = "crc32_ver.u";
  static constexpr std::string_view CONFIG_CSV_NAME = "font1.u3d";
  static constexpr std::string_view LANGUAGE_PREFIX = "lan+";
  static constexpr std::string_view HTTP_STRING = "http://";
  // Not covered by a prefix test for HTTP_STRING: the fifth character is 's' here and ':' there,
  // so accepting both schemes takes both tests.
  static constexpr std::string_view HTTPS_STRING = "https://";
  static constexpr std::string_view FirstOutPath = "FirstPackage";
  static constexpr std::string_view JAR_FILE = "jar:file://";
  static constexpr bool IS_WEB_MODE = false;
};

}  // namespace Utils
}  // namespace Vantor
