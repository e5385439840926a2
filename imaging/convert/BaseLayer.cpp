#include "imaging/convert/BaseLayer.h"

#include "imaging/layers/EMMultiLayerManager.h"

int AddBitmapAsBaseLayer(std::shared_ptr<CEMMultiLayerManager> manager, CDIBPtr bitmap)
{
    // Without a new bottom layer the settings below would land on the layer
    // that was already there.
    if (!manager || manager->AddImageLayer(bitmap, 0, LayerScale{}) != 0)
        return 0;
    manager->SetLayerOpacity(0, 100);
    manager->SetLayerBlendMode(0, 0);
    manager->SetLayerVisibility(0, 1);
    manager->SetLayerClipped(0, 0);
    return 1;
}
