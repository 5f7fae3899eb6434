#include "form_post.h"

#include <atomic>

#include "curl_transfer.h"
#include "download_threads.h"

namespace Vantor::Update::detail {

namespace {

void AppendEncoded(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
}

class DropAnswer final : public TransferSink {
 public:
  bool OnData(const char*, std::size_t) override { return true; }
};

}  // namespace

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body.push_back('&');
    AppendEncoded(body, name);
    body.push_back('=');
    AppendEncoded(body, value);
  }
  return body;
}

void PostFormInBackground(const std::string& url, const FormFields& fields) {
  TransferRequest request;
  request.url = url;
  request.postFields = EncodeForm(fields);
  request.headerLines.push_back("Content-Type: application/x-www-form-urlencoded");
  request.responseTimeout = std::chrono::milliseconds(10000);
  request.readTimeout = std::chrono::milliseconds(10000);
  StartDownloadThread([request] {
    const std::atomic<bool> never{false};
    DropAnswer sink;
    PerformTransfer(request, sink, never);
  });
}

}  // namespace Vantor::Update::detail
