#pragma once
// Seeding a layered picture with its base picture, as the reader of stored
// layer properties does before it adds the layers above.

#include "imaging/dib/DIBPtr.h"

#include <memory>

class CEMMultiLayerManager;

// Adds the bitmap as the bottom layer at scale 1 x 1, fully opaque, in the
// normal blend mode, visible and not clipped. Both handles are taken by value
// and dropped on return. 1 done; 0, changing nothing, without a manager or a
// bitmap.
int AddBitmapAsBaseLayer(std::shared_ptr<CEMMultiLayerManager> manager, CDIBPtr bitmap);
