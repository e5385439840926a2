#pragma once
// Per-user folders that option defaults lie in: the maker's folder inside
// the user's local application-data folder, and the user's documents.

#include <string>

// local application data + "/Qel Systems/" + rest; empty when the user has
// no such folder.
std::u16string InMakerFolder(const std::u16string& rest);
std::u16string DocumentsFolder();
