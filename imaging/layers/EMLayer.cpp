#include "imaging/layers/EMLayer.h"

void CEMLayer::SetImage(const CDIBPtr& image)
{
    std::lock_guard lock(m_imageLock);
    m_image = image;
}

CDIBPtr CEMLayer::GetImage() const
{
    std::lock_guard lock(m_imageLock);
    return m_image;
}
