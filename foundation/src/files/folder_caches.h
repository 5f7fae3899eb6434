#pragma once
// The folder caches of CUtils, for the foundation's test reset (cutils_folders.cpp).

namespace Vantor::Utils::detail {

// Forgets every cached folder and the persistent-file flag: the next reads follow the current World.
void ForgetFolders();

}  // namespace Vantor::Utils::detail
