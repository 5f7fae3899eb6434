#pragma once
// Installs the loader as the source of the language tables (Localization::SetTableSource): a table
// request becomes a pooled content request over the persistent folder (CRC-checked) and then the
// unpacked app content, and its bundle is dropped from the cache once the table has been read.
// Called when the loader's object is created. Thread: main thread only.

namespace Vantor::Loader::detail {

void InstallLocalizationTableSource();

}  // namespace Vantor::Loader::detail
