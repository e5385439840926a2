#pragma once
// Pictures stored in a resource module, such as the textures of the effect
// filters. A picture resource is the file <type>/<number> of the module
// (JPEG/4101), in any format Qt's image readers know; the format is told
// from the content.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

#include <string_view>

namespace ui {
class ResourceModule;
}

// The decoded picture in a new bitmap of its size: 1 bit for monochrome
// pictures, 8 bits for grey and palette pictures (the bitmap gets the default
// grey ramp, not the picture's palette), 32 bits with alpha for pictures that
// have transparency and 24 bits otherwise. A null module searches the
// modules of the resource chain (scoped, language, program). Empty when the
// type is not a plain name, the resource is missing or does not decode, or
// memory runs out.
CDIBPtr LoadDIBFromResource(const ui::ResourceModule* module, UINT number, std::u16string_view type);
