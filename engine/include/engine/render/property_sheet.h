#pragma once
// engine::PropertySheet: named shader property values (numbers, 4-vectors and textures), the store
// that materials and property blocks share. Property ids (Shader::PropertyToID) name the same entries
// as their names do.
//
// Contract: a name holds one value; setting it again (of any kind) replaces it. Reads of an unset name,
// or of a name set to another kind, give 0, the zero vector or null. Textures are held through Refs, so
// a destroyed texture reads as null. Entries keep the order they were first set in.
// Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

class PropertySheet {
 public:
  struct Entry {
    std::string name;
    int id = 0;  // Shader::PropertyToID(name)
    PropertyValue::Kind kind = PropertyValue::Kind::Float;
    float number = 0;
    Vector4 vector;
    Ref<Texture2D> texture;
  };

  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, const Vector4& value);
  void SetTexture(std::string_view name, Ref<Texture2D> texture);
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Texture2D* GetTexture(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const Entry* Find(std::string_view name) const;
  // By property id: the id must come from Shader::PropertyToID (asserted; scripts' ids are checked
  // before they get here).
  void SetFloat(int id, float value);
  void SetVector(int id, const Vector4& value);
  void SetTexture(int id, Ref<Texture2D> texture);
  float GetFloat(int id) const;
  Vector4 GetVector(int id) const;
  Texture2D* GetTexture(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  const Entry* Find(int id) const;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // Keeps the buffer for the next values.
  void Clear() { entries_.clear(); }

 private:
  Entry& Slot(std::string_view name, PropertyValue::Kind kind);
  Entry& Slot(int id, PropertyValue::Kind kind);
  std::vector<Entry> entries_;
};

}  // namespace engine
