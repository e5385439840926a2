#pragma once
// The XMP sidecar beside a picture, holding what cannot go into the picture.

#include "imaging/metadata/model/MetadataList.h"

#include <filesystem>

namespace metadata {

// photo.jpg -> photo.jpg.xmp; a raw-like picture photo.nef -> photo.xmp; a
// ".xmp" file is its own sidecar. Readers and writers both name it here.
std::filesystem::path XmpSidecarPath(const std::filesystem::path& picture, bool rawLike);

// Merges the list's values into the picture's sidecar, keeping every other
// property in it. Creates the sidecar only when there is something to write
// and deletes an empty one. False, with the sidecar left as it was, when the
// sidecar cannot be read or parsed, is read-only, or cannot be replaced.
bool WriteXmpSidecar(const std::filesystem::path& picture, CMetadataList* list, bool rawLike);

} // namespace metadata
