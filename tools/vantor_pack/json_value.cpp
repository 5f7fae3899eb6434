/*
 * Reads JSON files and converts the parsed tree recursively into the engine's content values.
 * `source` is passed down unchanged and serves only to name the origin in error messages.
 */
#include "json_value.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace vantor_pack {

engine::ContentValue JsonToValue(const Json& json, std::string_view source) {
  using engine::ContentValue;
  switch (json.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return json.get<std::int64_t>();
    // The parser stores non-negative integers as unsigned, so an ordinary 5 arrives here and only
    // negative ones take the case above. Content integers are signed: 9223372036854775807 passes,
    // while 9223372036854775808 throws instead of turning negative.
    case Json::value_t::number_unsigned: {
      auto v = json.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw std::runtime_error(std::string(source) + ": integer " + std::to_string(v) + " is too large");
      }
      return static_cast<std::int64_t>(v);
    }
    case Json::value_t::number_float: return json.get<double>();
    case Json::value_t::string: return json.get<std::string>();
    case Json::value_t::array: {
      ContentValue::List list;
      list.reserve(json.size());
      for (const auto& item : json) list.push_back(JsonToValue(item, source));
      return list;
    }
    case Json::value_t::object: {
      // The "$asset" key alone decides that an object is a reference, and then only "$type" may
      // stand beside it: {"$asset": "a", "x": 1} throws. An object with "$type" but no "$asset" is
      // an ordinary map.
      if (json.contains("$asset")) {
        if (!json["$asset"].is_string() || json.size() > 2 || (json.size() == 2 && !json.contains("$type"))) {
          throw std::runtime_error(std::string(source) +
                                   ": an asset reference is {\"$asset\": name, \"$type\"?: kind}");
        }
        engine::ContentAssetRef ref{json["$asset"].get<std::string>(), engine::AssetType::Any};
        if (json.contains("$type")) {
          // A "$type" that is not a string becomes nullopt, so it ends in the same error as an
          // unknown kind name.
          auto type = json["$type"].is_string()
                          ? engine::AssetTypeFromName(json["$type"].get<std::string>())
                          : std::nullopt;
          if (!type) throw std::runtime_error(std::string(source) + ": unknown \"$type\" " + json["$type"].dump());
          ref.type = *type;
        }
        return ref;
      }
      ContentValue::Map map;
      map.reserve(json.size());
      for (const auto& [key, item] : json.items()) map.emplace_back(key, JsonToValue(item, source));
      return map;
    }
    case Json::value_t::binary: {
      const auto& bin = json.get_binary();
      return ContentValue::ByteList(bin.begin(), bin.end());
    }
    case Json::value_t::discarded: break;
  }
  throw std::runtime_error(std::string(source) + ": unusable JSON value");
}

// The file must hold exactly one JSON value; an empty file or text after the value is a parse
// error.
Json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  try {
    return Json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace vantor_pack
