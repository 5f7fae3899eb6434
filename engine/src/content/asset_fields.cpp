/*
 * Turns a decoded map into typed values for the asset readers, and reports each misfit as a
 * ContentError that names the source, the asset and the field. Accessors look the key up with
 * Find, check the kind, and end in Fail when it is wrong. Where a fallback exists it stands in for
 * a missing key only; a value of the wrong kind still throws. The reader borrows the map and the
 * source text, so both must outlive it.
 */
#include "asset_fields.h"

namespace engine::content_detail {
namespace {
// Gives List something to return by reference when the key is absent.
const ContentValue::List kEmptyList;
}

// Checking for a map here lets the accessors go straight to Find. The message uses what_ because
// the parameter has already been moved from.
FieldReader::FieldReader(const ContentValue& map, std::string_view source, std::string what)
    : map_(map), source_(source), what_(std::move(what)) {
  if (!map.AsMap()) throw ContentError(source_, what_ + " must be a map");
}

void FieldReader::Fail(std::string_view key, std::string_view problem) const {
  throw ContentError(source_, what_ + ": field '" + std::string(key) + "' " + std::string(problem));
}

// Empty text passes, so a caller that needs a non-empty one must check for itself.
std::string FieldReader::Text(std::string_view key) const {
  const ContentValue* v = Find(key);
  if (!v) Fail(key, "is missing");
  if (!v->AsText()) Fail(key, "must be a text");
  return *v->AsText();
}

std::string FieldReader::Text(std::string_view key, std::string_view fallback) const {
  return Find(key) ? Text(key) : std::string(fallback);
}

std::int64_t FieldReader::Int(std::string_view key) const {
  const ContentValue* v = Find(key);
  if (!v) Fail(key, "is missing");
  if (!v->AsInt()) Fail(key, "must be an integer");
  return *v->AsInt();
}

std::int64_t FieldReader::Int(std::string_view key, std::int64_t fallback) const {
  return Find(key) ? Int(key) : fallback;
}

// The fallback is range-checked too, so one outside [min, max] makes the field required. Both
// limits must fit in an int for the cast to keep the value.
int FieldReader::IntIn(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const {
  std::int64_t v = Int(key, fallback);
  if (v < min || v > max) Fail(key, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  return static_cast<int>(v);
}

double FieldReader::Number(std::string_view key, double fallback) const {
  const ContentValue* v = Find(key);
  if (!v) return fallback;
  double out;
  if (!v->GetNumber(out)) Fail(key, "must be a number");
  return out;
}

bool FieldReader::Bool(std::string_view key, bool fallback) const {
  const ContentValue* v = Find(key);
  if (!v) return fallback;
  // Tests whether the value is a boolean at all, not what it holds; a stored false passes and is
  // returned below.
  if (!v->AsBool()) Fail(key, "must be true or false");
  return *v->AsBool();
}

// maxCount must not exceed 4, the size of parts. With pad 0, [1, 2] gives (1, 2, 0, 0). out is
// written only on success.
bool ToVector(const ContentValue& value, int minCount, int maxCount, float pad, Vector4& out) {
  const ContentValue::List* list = value.AsList();
  if (!list || static_cast<int>(list->size()) < minCount || static_cast<int>(list->size()) > maxCount) {
    return false;
  }
  float parts[4] = {pad, pad, pad, pad};
  for (std::size_t i = 0; i < list->size(); ++i) {
    double n;
    if (!(*list)[i].GetNumber(n)) return false;
    parts[i] = static_cast<float>(n);
  }
  out = Vector4(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

Vector4 FieldReader::Numbers(std::string_view key, int minCount, int maxCount, Vector4 fallback,
                             float pad) const {
  const ContentValue* v = Find(key);
  if (!v) return fallback;
  Vector4 out;
  if (!ToVector(*v, minCount, maxCount, pad, out)) {
    Fail(key, "must be a list of " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  }
  return out;
}

Rect FieldReader::RectField(std::string_view key) const {
  // Numbers would return its fallback for a missing key, so presence is checked first.
  if (!Find(key)) Fail(key, "is missing");
  Vector4 v = Numbers(key, 4, 4, {});
  if (v.z < 0 || v.w < 0) Fail(key, "has a negative size");
  return Rect(v.x, v.y, v.z, v.w);
}

// A typed reference must match the wanted kind unless it is stored as Any. The result carries the
// wanted kind, not the stored one.
ContentAssetRef FieldReader::Ref(std::string_view key, AssetType type) const {
  const ContentValue* v = Find(key);
  if (!v) Fail(key, "is missing");
  if (const ContentAssetRef* ref = v->AsAssetRef()) {
    if (!AssetTypeMatches(ref->type, type) && ref->type != AssetType::Any) {
      Fail(key, "must refer to a " + std::string(AssetTypeName(type)));
    }
    return {ref->name, type};
  }
  if (const std::string* text = v->AsText()) return {*text, type};
  Fail(key, "must be an asset reference");
}

// The reference points into the caller's tree or to the shared empty list, so nothing is copied.
const ContentValue::List& FieldReader::List(std::string_view key) const {
  const ContentValue* v = Find(key);
  if (!v) return kEmptyList;
  if (!v->AsList()) Fail(key, "must be a list");
  return *v->AsList();
}

// Returns a copy, unlike List, so the result does not depend on the tree's lifetime.
ContentValue FieldReader::MapOrEmpty(std::string_view key) const {
  const ContentValue* v = Find(key);
  if (!v) return ContentValue(ContentValue::Map{});
  if (!v->AsMap()) Fail(key, "must be a map");
  return *v;
}

}  // namespace engine::content_detail
