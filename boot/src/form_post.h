#pragma once
// A fire-and-forget HTTP form post ("application/x-www-form-urlencoded", fields in their order) on a
// download thread: the expansion-file screen's default way of sending its reports. The answer and
// any failure are ignored, as the reports' outcome does not matter to the caller.
//
// Threads: any.

#include <string>

#include "boot/obb_progress_report.h"

namespace Vantor::Update::detail {

// The urlencoded body of the fields ("a=1&b=x%20y").
std::string EncodeForm(const FormFields& fields);
void PostFormInBackground(const std::string& url, const FormFields& fields);

}  // namespace Vantor::Update::detail
