// Materials: a shader name, a render queue, keywords and property values whose texture references
// resolve when the material is made.
#include "content/asset_readers.h"
#include "property_reader.h"

namespace engine::content_detail {

MaterialData ReadMaterial(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  MaterialData m;
  m.shaderName = f.Text("shader");
  // -1 stays in range because Material::ResolvedRenderQueue takes a negative queue to mean the
  // shader's own.
  m.renderQueue = f.IntIn("renderQueue", -1, -1, 5000);
  for (const auto& k : f.List("keywords")) {
    // Fail must not return here: the next line dereferences the text.
    if (!k.AsText()) f.Fail("keywords", "must hold texts");
    m.keywords.push_back(*k.AsText());
  }
  // Held in a local so that the map stays alive while the loop below walks it.
  ContentValue props = f.MapOrEmpty("properties");
  FieldReader pf(props, f.Source(), f.What() + " properties");
  for (const auto& [key, value] : *props.AsMap()) {
    m.properties.emplace_back(key, ReadPropertyValue(value, pf, key));
  }
  return m;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, MaterialData&& decoded, AssetLinks& links) {
  auto m = std::make_unique<Material>(std::move(assetName), std::move(decoded.shaderName));
  m->SetRenderQueue(decoded.renderQueue);
  // EnableKeyword skips repeats, so a keyword listed twice is enabled once.
  for (const auto& k : decoded.keywords) m->EnableKeyword(k);
  for (const auto& [prop, v] : decoded.properties) {
    switch (v.kind) {
      case PropertyValue::Kind::Float: m->SetFloat(prop, v.number); break;
      case PropertyValue::Kind::Vector: m->SetVector(prop, v.vector); break;
      // Until now the texture was only a name and a type; links turns that into a Texture2D.
      case PropertyValue::Kind::Texture: m->SetTexture(prop, links.ResolveAs<Texture2D>(v.texture)); break;
    }
  }
  return m;
}

}  // namespace engine::content_detail
