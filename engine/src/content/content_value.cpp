// The value tree's codec. Decoding is recursive with an explicit depth bound; every count is
// checked against the bytes left (each element needs at least one tag byte) before anything is
// reserved.
#include "engine/content/content_value.h"

#include "content_wire.h"

namespace engine {
namespace {

using namespace content_detail;  // the reader, the writer and the value tags

// Writes a tag byte, then the payload that tag implies, going depth-first through lists and maps.
// The order of writes in each case must match the reads in Decode, SkipContentValue and
// CheckedValueEnd.
void Encode(const ContentValue& value, ByteWriter& w) {
  switch (value.GetKind()) {
    case ContentValue::Kind::Null: w.U8(kTagNull); break;
    case ContentValue::Kind::Bool: w.U8(*value.AsBool() ? kTagTrue : kTagFalse); break;
    case ContentValue::Kind::Int: w.U8(kTagInt); w.I64(*value.AsInt()); break;
    case ContentValue::Kind::Float: w.U8(kTagFloat); w.F64(*value.AsFloat()); break;
    case ContentValue::Kind::Text: w.U8(kTagText); w.Str(*value.AsText()); break;
    case ContentValue::Kind::Bytes:
      w.U8(kTagBytes);
      w.Count(value.AsBytes()->size());
      w.Raw(*value.AsBytes());
      break;
    case ContentValue::Kind::List:
      w.U8(kTagList);
      w.Count(value.AsList()->size());
      for (const auto& item : *value.AsList()) Encode(item, w);
      break;
    case ContentValue::Kind::Map:
      w.U8(kTagMap);
      w.Count(value.AsMap()->size());
      for (const auto& [key, item] : *value.AsMap()) {
        w.Str(key);
        Encode(item, w);
      }
      break;
    case ContentValue::Kind::AssetRef:
      w.U8(kTagAssetRef);
      w.Str(value.AsAssetRef()->name);
      w.U8(static_cast<std::uint8_t>(value.AsAssetRef()->type));
      break;
  }
}

ContentValue Decode(ByteReader& r, int depth) {
  // The root is depth 0, so a value at exactly kMaxContentDepth still passes. Testing before the
  // tag is read puts the error at this value's first byte.
  if (depth > kMaxContentDepth) r.Fail("value nested deeper than " + std::to_string(kMaxContentDepth));
  std::uint64_t at = r.AbsoluteOffset();
  switch (r.U8("value tag")) {
    case kTagNull: return {};
    case kTagFalse: return false;
    case kTagTrue: return true;
    case kTagInt: return r.I64("integer");
    case kTagFloat: return r.F64("float");
    // Str returns a view into the input, so the text is copied for the value to own.
    case kTagText: return std::string(r.Str("text"));
    case kTagBytes: {
      auto bytes = r.Take(r.U32("byte length"), "bytes");
      return ContentValue::ByteList(bytes.begin(), bytes.end());
    }
    case kTagList: {
      std::uint32_t count = r.Count("list", 1);
      ContentValue::List list;
      list.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) list.push_back(Decode(r, depth + 1));
      return list;
    }
    case kTagMap: {
      // With 12 bytes left after the count, 12 / 5 allows 2 entries, so a count of 3 throws before
      // reserve runs.
      std::uint32_t count = r.Count("map", 5);  // a key length and a tag at least
      ContentValue::Map map;
      map.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        // The key is read in its own statement because its bytes come before the value's and C++
        // does not fix the order in which call arguments are evaluated.
        std::string key(r.Str("map key"));
        map.emplace_back(std::move(key), Decode(r, depth + 1));
      }
      return map;
    }
    case kTagAssetRef: {
      std::string name(r.Str("asset reference"));
      std::uint64_t typeAt = r.AbsoluteOffset();
      std::uint8_t tag = r.U8("asset reference type");
      auto type = AssetTypeFromTag(tag);
      // Tag 0 passes even if AssetTypeFromTag gives no type for it, and then decodes as
      // AssetType::Any. Another unknown tag fails at its own offset, saved before the read.
      if (tag != 0 && !type) r.FailAt(typeAt, "unknown asset type tag " + std::to_string(tag));
      return ContentAssetRef{std::move(name), type.value_or(AssetType::Any)};
    }
    default: break;
  }
  r.FailAt(at, "unknown value tag");
}

}  // namespace

namespace content_detail {

// Mirrors Decode: the same reads in the same order, so a payload fails here exactly where it would fail
// there.
void SkipContentValue(ByteReader& r, int depth) {
  if (depth > kMaxContentDepth) r.Fail("value nested deeper than " + std::to_string(kMaxContentDepth));
  std::uint64_t at = r.AbsoluteOffset();
  switch (r.U8("value tag")) {
    case kTagNull:
    case kTagFalse:
    case kTagTrue: return;
    case kTagInt: r.I64("integer"); return;
    case kTagFloat: r.F64("float"); return;
    case kTagText: r.Str("text"); return;
    case kTagBytes: r.Take(r.U32("byte length"), "bytes"); return;
    case kTagList: {
      std::uint32_t count = r.Count("list", 1);
      for (std::uint32_t i = 0; i < count; ++i) SkipContentValue(r, depth + 1);
      return;
    }
    case kTagMap: {
      std::uint32_t count = r.Count("map", 5);
      for (std::uint32_t i = 0; i < count; ++i) {
        r.Str("map key");
        SkipContentValue(r, depth + 1);
      }
      return;
    }
    case kTagAssetRef: {
      r.Str("asset reference");
      std::uint64_t typeAt = r.AbsoluteOffset();
      std::uint8_t tag = r.U8("asset reference type");
      if (tag != 0 && !AssetTypeFromTag(tag)) r.FailAt(typeAt, "unknown asset type tag " + std::to_string(tag));
      return;
    }
    default: break;
  }
  r.FailAt(at, "unknown value tag");
}

namespace {
// Gives 0 when fewer than four bytes remain at the position, so a cut length counts as an empty
// payload.
std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}
}  // namespace

// Finds the end from tags and lengths alone. A 3-byte text whose tag is at 10 has its length at 11
// to 14 and ends at 10 + 1 + 4 + 3 = 18. Lists and maps store no byte size, so their elements are
// walked one by one.
std::size_t CheckedValueEnd(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::size_t size = bytes.size();
  auto clamp = [size](std::size_t end) { return end < size ? end : size; };
  if (at >= size) return size;
  switch (bytes[at]) {
    case kTagInt:
    case kTagFloat: return clamp(at + 1 + 8);
    case kTagText:
    case kTagBytes: return clamp(at + 1 + 4 + U32At(bytes, at + 1));
    case kTagList: {
      std::size_t pos = at + 1 + 4;
      for (std::uint32_t i = U32At(bytes, at + 1); i > 0 && pos < size; --i) pos = CheckedValueEnd(bytes, pos);
      return clamp(pos);
    }
    case kTagMap: {
      std::size_t pos = at + 1 + 4;
      for (std::uint32_t i = U32At(bytes, at + 1); i > 0 && pos < size; --i) {
        // Steps over the key to reach the value: an entry at 5 with a 2-byte key has its value at
        // 5 + 4 + 2 = 11.
        pos = CheckedValueEnd(bytes, clamp(pos + 4 + U32At(bytes, pos)));
      }
      return clamp(pos);
    }
    case kTagAssetRef: return clamp(at + 1 + 4 + U32At(bytes, at + 1) + 1);
    // Null and the booleans are just their tag; an unlisted tag also counts as one byte.
    default: return at + 1;
  }
}

}  // namespace content_detail

// Integers beyond 2^53 in magnitude can round on the way to double. For kinds other than Int and
// Float, out keeps its old value.
bool ContentValue::GetNumber(double& out) const {
  if (auto* i = AsInt()) {
    out = static_cast<double>(*i);
    return true;
  }
  if (auto* f = AsFloat()) {
    out = *f;
    return true;
  }
  return false;
}

// Searches in stored order, so the first of duplicate keys wins. A value that is not a map gives
// null, as a missing key does.
const ContentValue* ContentValue::Find(std::string_view key) const {
  const Map* map = AsMap();
  if (!map) return nullptr;
  for (const auto& [k, v] : *map) {
    if (k == key) return &v;
  }
  return nullptr;
}

// A null value becomes a map on its first Set; another kind makes std::get throw. Entries are
// appended without looking for the key, so Find keeps returning an earlier entry of the same name.
void ContentValue::Set(std::string key, ContentValue value) {
  if (IsNull()) storage_ = Map{};
  std::get<Map>(storage_).emplace_back(std::move(key), std::move(value));
}

void ContentValue::Push(ContentValue value) {
  if (IsNull()) storage_ = List{};
  std::get<List>(storage_).push_back(std::move(value));
}

// Appends to out, so bytes already there stay in front.
void EncodeContentValue(const ContentValue& value, std::vector<std::uint8_t>& out) {
  ByteWriter w(out);
  Encode(value, w);
}

std::vector<std::uint8_t> EncodeContentValue(const ContentValue& value) {
  std::vector<std::uint8_t> out;
  EncodeContentValue(value, out);
  return out;
}

ContentValue DecodeContentValue(std::span<const std::uint8_t> bytes, std::string_view source,
                                std::uint64_t base) {
  ByteReader r(bytes, source, base);
  ContentValue value = Decode(r, 0);
  // The span must hold exactly one value: the bytes 1, 0 decode to false and then fail here with
  // one byte left.
  if (!r.AtEnd()) r.Fail(std::to_string(r.Remaining()) + " stray bytes after the value");
  return value;
}

}  // namespace engine
