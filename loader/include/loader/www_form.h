#pragma once
// WWWForm: the fields of an HTTP form post, in the order they were added. A form with only text
// fields is sent urlencoded ("application/x-www-form-urlencoded"); a form holding binary data (a file)
// is sent as "multipart/form-data", every field a part of its own in order.
//
// A request carries a form as its `head` (MakeFormHead); the HTTP operations post it.
//
// Thread: a plain value; main thread (a form handed to a request is copied for the transfer).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_variant.h"
#include "foundation/bytes.h"

namespace Vantor::Loader {

class WWWForm {
 public:
  struct Field {
    std::string name;
    std::string value;        // text, or the file's bytes
    std::string fileName;     // empty for a text field
    std::string contentType;  // of a file part
    bool isBinary = false;
  };

  void AddField(std::string fieldName, std::string value);
  void AddField(std::string fieldName, int value);
  // A file part; fileName defaults to "file.dat" and mimeType to "application/octet-stream".
  void AddBinaryData(std::string fieldName, Vantor::ByteView contents, std::string fileName = {},
                     std::string mimeType = {});

  const std::vector<Field>& fields() const { return fields_; }
  bool HasBinaryData() const;
  // The urlencoded body of the text fields ("a=1&b=x%20y").
  std::string UrlEncoded() const;

 private:
  std::vector<Field> fields_;
};

// The form as a request head, and back (null when the head is not a form). The form class is
// registered with the type registry on first use.
engine::Variant MakeFormHead(std::shared_ptr<WWWForm> form);
std::shared_ptr<WWWForm> FormOfHead(const engine::Variant& head);

}  // namespace Vantor::Loader
