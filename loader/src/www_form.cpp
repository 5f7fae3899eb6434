#include "loader/www_form.h"

#include <mutex>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::Loader {

void WWWForm::AddField(std::string fieldName, std::string value) {
  fields_.push_back({std::move(fieldName), std::move(value), {}, {}, false});
}

void WWWForm::AddField(std::string fieldName, int value) { AddField(std::move(fieldName), std::to_string(value)); }

void WWWForm::AddBinaryData(std::string fieldName, Vantor::ByteView contents, std::string fileName,
                            std::string mimeType) {
  if (fileName.empty()) fileName = "file.dat";
  if (mimeType.empty()) mimeType = "application/octet-stream";
  fields_.push_back({std::move(fieldName), Vantor::ToText(contents), std::move(fileName), std::move(mimeType), true});
}

bool WWWForm::HasBinaryData() const {
  for (const Field& f : fields_) {
    if (f.isBinary) return true;
  }
  return false;
}

namespace {
// RFC 3986 unreserved characters stay; everything else is percent-encoded.
void AppendEscaped(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}
}  // namespace

std::string WWWForm::UrlEncoded() const {
  std::string out;
  for (const Field& f : fields_) {
    if (f.isBinary) continue;
    if (!out.empty()) out.push_back('&');
    AppendEscaped(out, f.name);
    out.push_back('=');
    AppendEscaped(out, f.value);
  }
  return out;
}

engine::Variant MakeFormHead(std::shared_ptr<WWWForm> form) {
  if (!form) return {};
  RegisterWWWForm();
  return engine::Variant(engine::InstanceValue{&engine::ClassOf<WWWForm>(), std::move(form)});
}

std::shared_ptr<WWWForm> FormOfHead(const engine::Variant& head) {
  if (head.GetKind() != engine::Variant::Kind::Instance) return nullptr;
  const engine::InstanceValue& value = head.AsInstance();
  const engine::ClassInfo* formClass = engine::ClassOfOrNull<WWWForm>();
  if (!formClass || value.cls != formClass) return nullptr;
  return std::static_pointer_cast<WWWForm>(value.object);
}

// Also made on first use of a form head (MakeFormHead), so that C++ callers need no registration step.
void RegisterWWWForm() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ClassBuilder<WWWForm>("WWWForm")
        .Constructor<>()
        .Method("AddField", [](WWWForm& f, const std::string& name, const std::string& value) { f.AddField(name, value); })
        .Method("AddField", [](WWWForm& f, const std::string& name, int value) { f.AddField(name, value); })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes) {
          f.AddBinaryData(name, bytes);
        })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    const std::string& fileName) { f.AddBinaryData(name, bytes, fileName); })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    const std::string& fileName, const std::string& mimeType) {
          f.AddBinaryData(name, bytes, fileName, mimeType);
        });
  });
}

}  // namespace Vantor::Loader
