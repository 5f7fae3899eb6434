#pragma once
// A signed report as a form post through the platform's upload queue (the loader's HTTP core, one
// upload at a time, answers ignored); for reports of layers above, such as the expansion-file screen's.
// A URL with an empty host posts nothing.
// Thread: main thread only.

#include <string>
#include <utility>
#include <vector>

namespace Vantor::Platform {

void PostFormUpload(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace Vantor::Platform
