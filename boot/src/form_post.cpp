#include "form_post.h"

#include <atomic>

#include "curl_transfer.h"
#include "download_threads.h"
#include "loader/www_form.h"

namespace Vantor::Update::detail {

namespace {

class DropAnswer final : public TransferSink {
 public:
  bool OnData(const char*, std::size_t) override { return true; }
};

}  // namespace

std::string EncodeForm(const FormFields& fields) {
  Loader::WWWForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  return form.UrlEncoded();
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
