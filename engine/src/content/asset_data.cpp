// Decoders from payloads and value trees to the plain data of each asset kind. All checks of a
// structured asset's shape happen here, once, for the reader and the packer alike.
#include "engine/content/asset_data.h"

#include <cmath>
#include <limits>

#include "asset_fields.h"
#include "engine/content/content_error.h"

namespace engine {
namespace {

using content_detail::FieldReader;
using content_detail::ToVector;

std::string AssetWhat(std::string_view name) { return "asset '" + std::string(name) + "'"; }

int IntIn(const FieldReader& f, std::string_view key, std::int64_t fallback, std::int64_t min,
          std::int64_t max) {
  std::int64_t v = f.Int(key, fallback);
  if (v < min || v > max) {
    f.Fail(key, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  }
  return static_cast<int>(v);
}

SpriteFrame ReadFrame(const FieldReader& f, std::string name) {
  SpriteFrame frame;
  frame.name = std::move(name);
  frame.rect = f.RectField("rect");
  Vector4 pivot = f.Numbers("pivot", 2, 2, Vector4(0.5f, 0.5f, 0, 0));
  frame.pivot = Vector2(pivot.x, pivot.y);
  frame.border = f.Numbers("border", 4, 4, Vector4());
  frame.pixelsPerUnit = static_cast<float>(f.Number("pixelsPerUnit", 100.0));
  if (!(frame.pixelsPerUnit > 0)) f.Fail("pixelsPerUnit", "must be above 0");
  return frame;
}

PropertyValue ReadProperty(const ContentValue& v, const FieldReader& f, std::string_view key) {
  PropertyValue p;
  double number;
  if (v.GetNumber(number)) {
    p.kind = PropertyValue::Kind::Float;
    p.number = static_cast<float>(number);
  } else if (ToVector(v, 2, 4, 0.0f, p.vector)) {
    p.kind = PropertyValue::Kind::Vector;
  } else if (const ContentAssetRef* ref = v.AsAssetRef()) {
    if (ref->type != AssetType::Any && ref->type != AssetType::Texture) {
      f.Fail(key, "must refer to a texture");
    }
    p.kind = PropertyValue::Kind::Texture;
    p.texture = {ref->name, AssetType::Texture};
  } else {
    f.Fail(key, "must be a number, a list of 2 to 4 numbers or a texture reference");
  }
  return p;
}

MaterialData ReadMaterial(const FieldReader& f) {
  MaterialData m;
  m.shaderName = f.Text("shader");
  m.renderQueue = IntIn(f, "renderQueue", -1, -1, 5000);
  for (const auto& k : f.List("keywords")) {
    if (!k.AsText()) f.Fail("keywords", "must hold texts");
    m.keywords.push_back(*k.AsText());
  }
  ContentValue props = f.MapOrEmpty("properties");
  FieldReader pf(props, f.Source(), f.What() + " properties");
  for (const auto& [key, value] : *props.AsMap()) {
    m.properties.emplace_back(key, ReadProperty(value, pf, key));
  }
  return m;
}

ShaderData ReadShader(const FieldReader& f, std::string_view assetName) {
  ShaderData s;
  s.name = f.Text("name", assetName);
  s.renderQueue = IntIn(f, "renderQueue", 2000, 0, 5000);
  for (const auto& item : f.List("properties")) {
    FieldReader pf(item, f.Source(), f.What() + " property");
    ShaderProperty p;
    p.name = pf.Text("name");
    p.type = pf.Text("type");
    static constexpr std::string_view kTypes[] = {"float", "range", "int", "color", "vector", "texture"};
    bool known = false;
    for (auto t : kTypes) known = known || t == p.type;
    if (!known) pf.Fail("type", "must be float, range, int, color, vector or texture");
    if (const ContentValue* d = pf.Find("default")) p.defaultValue = ReadProperty(*d, pf, "default");
    s.properties.push_back(std::move(p));
  }
  return s;
}

AudioClipData ReadAudio(const FieldReader& f) {
  AudioClipData a;
  a.channels = IntIn(f, "channels", 0, 1, 16);
  a.frequency = IntIn(f, "frequency", 0, 1, 1'000'000);
  a.samples = f.Int("samples");
  const ContentValue* data = f.Find("data");
  if (!data || !data->AsBytes()) f.Fail("data", "must be bytes");
  a.pcm16 = *data->AsBytes();
  std::uint64_t frameBytes = std::uint64_t(a.channels) * 2;
  if (a.samples < 0 || std::uint64_t(a.samples) * frameBytes != a.pcm16.size()) {
    f.Fail("samples", "does not match the size of the sample data");
  }
  return a;
}

ObjectNode ReadNode(const ContentValue& value, std::string_view source, const std::string& path,
                    int depth) {
  FieldReader f(value, source, path);
  if (depth > kMaxContentDepth / 2) f.Fail("children", "nest too deeply");
  ObjectNode node;
  node.name = f.Text("name");
  node.active = f.Bool("active", true);
  node.layer = IntIn(f, "layer", 0, 0, 31);
  node.tag = f.Text("tag", "Untagged");
  Vector4 p = f.Numbers("position", 3, 3, {});
  node.position = Vector3(p.x, p.y, p.z);
  if (const ContentValue* r = f.Find("rotation")) {
    Vector4 q;
    if (ToVector(*r, 3, 3, 0.0f, q)) {
      node.rotation = Quaternion::Euler(q.x, q.y, q.z);
    } else if (ToVector(*r, 4, 4, 0.0f, q)) {
      node.rotation = Quaternion(q.x, q.y, q.z, q.w);
    } else {
      f.Fail("rotation", "must be 3 Euler angles or 4 quaternion parts");
    }
  }
  Vector4 s = f.Numbers("scale", 3, 3, Vector4(1, 1, 1, 0));
  node.scale = Vector3(s.x, s.y, s.z);
  std::string here = path.empty() ? node.name : path + "/" + node.name;
  for (const auto& c : f.List("components")) {
    FieldReader cf(c, source, here + " component");
    ComponentSpec spec;
    spec.typeName = cf.Text("type");
    spec.enabled = cf.Bool("enabled", true);
    spec.fields = cf.MapOrEmpty("fields");
    node.components.push_back(std::move(spec));
  }
  for (const auto& child : f.List("children")) {
    node.children.push_back(ReadNode(child, source, here, depth + 1));
  }
  return node;
}

}  // namespace

AssetData DecodeAssetValue(AssetType type, std::string_view name, const ContentValue& value,
                           std::string_view source) {
  FieldReader f(value, source, AssetWhat(name));
  switch (type) {
    case AssetType::Sprite: {
      SpriteData s;
      s.texture = f.Ref("texture", AssetType::Texture);
      s.frame = ReadFrame(f, std::string(name));
      return s;
    }
    case AssetType::Atlas: {
      AtlasData a;
      a.texture = f.Ref("texture", AssetType::Texture);
      for (const auto& item : f.List("sprites")) {
        FieldReader sf(item, source, AssetWhat(name) + " sprite");
        a.sprites.push_back(ReadFrame(sf, sf.Text("name")));
      }
      return a;
    }
    case AssetType::Material: return ReadMaterial(f);
    case AssetType::Shader: return ReadShader(f, name);
    case AssetType::AudioClip: return ReadAudio(f);
    case AssetType::DataAsset: {
      DataAssetData d;
      d.typeName = f.Text("type");
      d.fields = f.MapOrEmpty("fields");
      return d;
    }
    case AssetType::ObjectTemplate: {
      ObjectTemplateData t;
      t.root = ReadNode(value, source, "", 0);
      return t;
    }
    case AssetType::Scene: {
      SceneData s;
      for (const auto& root : f.List("roots")) s.roots.push_back(ReadNode(root, source, "", 0));
      return s;
    }
    default: break;
  }
  throw ContentError(source, AssetWhat(name) + ": kind " + std::string(AssetTypeName(type)) +
                                 " is not a value tree");
}

AssetData DecodeAssetData(AssetType type, std::string_view name, std::span<const std::uint8_t> payload,
                          std::string_view source, std::uint64_t base) {
  switch (type) {
    case AssetType::Text: return TextData{std::string(reinterpret_cast<const char*>(payload.data()), payload.size())};
    case AssetType::Bytes: return BytesData{{payload.begin(), payload.end()}};
    case AssetType::Texture: return DecodePng(payload, std::string(source) + " " + AssetWhat(name));
    case AssetType::Any: throw ContentError(source, AssetWhat(name) + " has no kind");
    default: break;
  }
  return DecodeAssetValue(type, name, DecodeContentValue(payload, source, base), source);
}

}  // namespace engine
