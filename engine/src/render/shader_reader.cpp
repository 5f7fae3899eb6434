// Shaders: a name, a render queue and typed property declarations with optional defaults.
#include "content/asset_readers.h"
#include "property_reader.h"

namespace engine::content_detail {

// Decodes the declarations only. A shader without a "name" field takes the payload's name.
ShaderData ReadShader(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  ShaderData s;
  s.name = f.Text("name", payload.Name());
  s.renderQueue = f.IntIn("renderQueue", 2000, 0, 5000);
  for (const auto& item : f.List("properties")) {
    // A reader of its own per property, so that a failure is reported against the property and not
    // the whole shader.
    FieldReader pf(item, f.Source(), f.What() + " property");
    ShaderProperty p;
    p.name = pf.Text("name");
    p.type = pf.Text("type");
    static constexpr std::string_view kTypes[] = {"float", "range", "int", "color", "vector", "texture"};
    bool known = false;
    for (auto t : kTypes) known = known || t == p.type;
    // The type must match a listed word exactly: "Float" is refused.
    if (!known) pf.Fail("type", "must be float, range, int, color, vector or texture");
    // Without a "default" field the value stays as ShaderProperty constructs it.
    if (const ContentValue* d = pf.Find("default")) p.defaultValue = ReadPropertyValue(*d, pf, "default");
    s.properties.push_back(std::move(p));
  }
  return s;
}

// The links go unused, as nothing is resolved at this point.
std::unique_ptr<Asset> MakeAsset(std::string assetName, ShaderData&& decoded, AssetLinks&) {
  return std::make_unique<Shader>(std::move(assetName), std::move(decoded));
}

}  // namespace engine::content_detail
