#pragma once
// JSON descriptions to content value trees. Objects become ordered maps (key order kept), arrays
// lists, integers and floats stay apart, and an object {"$asset": name} (with an optional
// "$type": kind name) becomes a reference to another asset by name.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/content_value.h"

namespace vantor_pack {

using Json = nlohmann::ordered_json;

// Throws std::runtime_error naming `source` for an unknown "$type" or a malformed reference.
engine::ContentValue JsonToValue(const Json& json, std::string_view source);

// Reads and parses a JSON file; throws std::runtime_error with the parser's message and the path.
Json ReadJsonFile(const std::string& path);

}  // namespace vantor_pack
