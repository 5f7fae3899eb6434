// The content-name rules of CUtils. All of them are pure functions of their arguments: each result is
// built in its own string (no shared builder), so they are safe on any thread.

#include <algorithm>
#include <string>

#include "foundation/bytes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/common.h"
#include "foundation/files/cutils.h"

namespace Vantor::Utils {

namespace {

using Cryptograph::CryptographHelper;

bool IsJoinSeparator(char c) noexcept { return c == '/' || c == ':' || c == '\\'; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

}  // namespace

std::string CUtils::PathCombine(std::string_view path1, std::string_view path2) {
  std::string joined;
  PathCombineInto(joined, path1, path2);
  return joined;
}

void CUtils::PathCombineInto(std::string& out, std::string_view path1, std::string_view path2) {
  if (path2.empty() || path1.empty()) {
    out.assign(path2.empty() ? path1 : path2);
    return;
  }
  if (IsJoinSeparator(path2.front())) path2.remove_prefix(1);
  out.clear();
  out.reserve(path1.size() + 1 + path2.size());
  out.append(path1);
  if (!IsJoinSeparator(path1.back())) out.push_back('/');
  out.append(path2);
}

PathNameParts CUtils::AnalysePathName(std::string_view pathName) noexcept {
  const std::size_t n = pathName.size();
  std::size_t fileIndex = 0, end = n, firstDot = n, lastDot = n;
  for (std::size_t i = n; i-- > 0;) {
    const char c = pathName[i];
    if (c == '?') {
      // Dots met so far belong to the query; scanning backwards, the leftmost '?' wins.
      end = i;
      firstDot = lastDot = n;
    } else if (c == '.') {
      firstDot = i;
      if (lastDot == n) lastDot = i;
    } else if (c == '/' || c == '\\') {
      fileIndex = i + 1;
      break;
    }
  }
  PathNameParts parts;
  parts.fileIndex = fileIndex;
  parts.dotIndex = lastDot;
  parts.suffixLen = lastDot < end ? end - lastDot : 0;
  parts.fileLen = std::min(end, firstDot) - fileIndex;
  return parts;
}

std::string CUtils::GetRightFileName(std::string_view fileName) {
  if (fileName.empty()) return {};
  const PathNameParts parts = AnalysePathName(fileName);
  if (parts.fileLen == 0) return std::string(fileName);
  const std::string_view name = fileName.substr(parts.fileIndex, parts.fileLen);
  std::string hashed;
  hashed.reserve(fileName.size() - parts.fileLen + 32);
  hashed.append(fileName.substr(0, parts.fileIndex));
  CryptographHelper::AppendHex(hashed, CryptographHelper::Md5Raw(AsBytes(name)));
  hashed.append(fileName.substr(parts.fileIndex + parts.fileLen));
  return hashed;
}

std::string CUtils::GetAssetName(std::string_view url) {
  if (url.empty()) return {};
  const PathNameParts parts = AnalysePathName(url);
  return std::string(url.substr(parts.fileIndex, parts.fileLen));
}

std::string CUtils::GetSuffix(std::string_view url) {
  if (url.empty()) return {};
  const PathNameParts parts = AnalysePathName(url);
  if (parts.suffixLen < 2) return {};
  return std::string(url.substr(parts.dotIndex + 1, parts.suffixLen - 1));
}

std::string CUtils::GetBaseName(std::string_view assetbundleVariants) {
  if (assetbundleVariants.empty()) return {};
  const PathNameParts parts = AnalysePathName(assetbundleVariants);
  if (parts.suffixLen < 2) return std::string(assetbundleVariants);
  const std::string_view suffix = assetbundleVariants.substr(parts.dotIndex + 1, parts.suffixLen - 1);
  if (suffix == Common::ASSETBUNDLE_SUFFIX) {
    return std::string(assetbundleVariants.substr(0, parts.dotIndex + parts.suffixLen));
  }
  return std::string(assetbundleVariants.substr(0, parts.dotIndex));
}

std::string CUtils::GetAssetBundleName(std::string_view url) { return std::string(AssetBundleNameIn(url)); }

std::string_view CUtils::AssetBundleNameIn(std::string_view url) {
  if (url.empty()) return {};
  const std::size_t q = std::min(url.find('?'), url.size());
  const std::string& folder = platformFloder();
  std::size_t s = 0;
  const std::size_t at = url.find(folder);
  if (at != std::string_view::npos) {
    s = at + folder.size() + 1;
    if (s >= url.size()) s = 0;
  }
  // A platform folder that appears only inside the query names no bundle.
  if (s >= q) return {};
  return url.substr(s, q - s);
}

std::string CUtils::InsertAssetBundleName(std::string_view assetbundleName, std::string_view insert) {
  const PathNameParts parts = AnalysePathName(assetbundleName);
  std::size_t at = parts.fileIndex + parts.fileLen;
  if (at == 0) at = assetbundleName.size();
  std::string result;
  result.reserve(assetbundleName.size() + insert.size());
  result.append(assetbundleName.substr(0, at));
  result.append(insert);
  result.append(assetbundleName.substr(at));
  return result;
}

std::string CUtils::GetAssetPath(std::string_view name) {
  if (name.empty()) return platformFloder();
  return PathCombine(platformFloder(), name);
}

std::string CUtils::CheckWWWUrl(std::string_view url) {
  if (url.find("://") != std::string_view::npos) return std::string(url);
  std::string result = "file:///";
  result.append(url);
  return result;
}

std::string CUtils::GetAndroidABLoadPath(std::string_view path) {
  std::string result(path);
  ReplaceAll(result, Common::JAR_FILE, "");
  ReplaceAll(result, "!/assets", "!assets");
  return result;
}

std::string CUtils::GetUDKey(std::string_view url) { return CryptographHelper::CrypfString(url); }

}  // namespace Vantor::Utils
