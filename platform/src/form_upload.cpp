#include "platform/form_upload.h"

#include "loader/www_form.h"
#include "upload_queue.h"

namespace Vantor::Platform {

void PostFormUpload(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
  Loader::WWWForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  Loader::HttpCall call = detail::UploadCall("POST", url);
  call.body = form.UrlEncoded();
  call.contentType = "application/x-www-form-urlencoded";
  detail::SendUpload(std::move(call), nullptr);
}

}  // namespace Vantor::Platform
