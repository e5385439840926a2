#include "imaging/layers/EMMultiLayerManager.h"

#include "imaging/composite/BlendThroughMasks.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/fill/PictureFill.h"

#include <algorithm>

namespace {

bool NeedsCanvas(const CDIB& bitmap, const CDIB& reference)
{
    const bool sameSize = bitmap.GetWidth() == reference.GetWidth() && bitmap.GetHeight() == reference.GetHeight();
    const bool sameFormat = bitmap.GetPixelFormat() == reference.GetPixelFormat() || bitmap.GetBitCount() == 1;
    return !sameSize || !sameFormat;
}

// The bitmap in the bottom-left corner of a transparent canvas that holds both
// it and the reference, in the reference's depth; the bitmap itself when that
// canvas cannot be made.
CDIBPtr PlaceOnCanvas(const CDIBPtr& bitmap, const CDIBPtr& reference)
{
    const auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return bitmap;
    const std::int32_t width = std::max(bitmap->GetWidth(), reference->GetWidth());
    const std::int32_t height = std::max(bitmap->GetHeight(), reference->GetHeight());
    const bool grey16 = reference->GetPixelFormat() == PF_GREY16;
    CDIBPtr canvas = factory->GetDIB(width, height, reference->GetBitCount(), 0, nullptr, nullptr, grey16);
    if (!canvas.IsValid() || !FillDIB(canvas, 0, 0))
        return bitmap;
    IPCombineParams params;
    params.AddPoint = POINT{0, height - bitmap->GetHeight()};
    return BlendDIBWithMask(canvas, CDIBPtr(), bitmap, CDIBPtr(), params) ? canvas : bitmap;
}

} // namespace

CEMLayer* CEMMultiLayerManager::At(int index) const
{
    return index >= 0 && index < static_cast<int>(m_layers.size()) ? m_layers[index].get() : nullptr;
}

CDIBPtr CEMMultiLayerManager::ReferenceImage() const
{
    for (const LayerHandle& layer : m_layers) {
        if (!layer->GetSizeDiffers())
            return layer->GetImage();
    }
    return {};
}

int CEMMultiLayerManager::AddImageLayer(const CDIBPtr& bitmap, int index, LayerScale scale)
{
    if (!bitmap.IsValid())
        return -1;
    std::lock_guard lock(m_lock);
    const int count = static_cast<int>(m_layers.size());
    const int position = index == -1 ? count : index;
    if (position < 0 || position > count)
        return -1;
    const CDIBPtr reference = ReferenceImage();
    const bool placed = reference.IsValid() && NeedsCanvas(*bitmap, *reference);
    const CDIBPtr image = placed ? PlaceOnCanvas(bitmap, reference) : bitmap;

    auto layer = std::make_shared<CEMLayer>();
    layer->SetImage(image);
    if (scale.horizontal != 1.0f || scale.vertical != 1.0f)
        layer->SetTransform(LayerTransform{scale.horizontal, 0.0f, 0.0f, scale.vertical, 0.0f, 0.0f});
    if (position > 0 && reference.IsValid())
        layer->SetSizeDiffers(image->GetWidth() > reference->GetWidth() || image->GetHeight() > reference->GetHeight());
    m_layers.insert(m_layers.begin() + position, std::move(layer));
    return position;
}

template <class Change>
void CEMMultiLayerManager::ChangeLayer(int index, Change change)
{
    std::lock_guard lock(m_lock);
    if (CEMLayer* layer = At(index))
        change(*layer);
}

template <class Read>
std::int32_t CEMMultiLayerManager::ReadLayer(int index, std::int32_t neutral, Read read) const
{
    std::lock_guard lock(m_lock);
    const CEMLayer* layer = At(index);
    return layer ? read(*layer) : neutral;
}

void CEMMultiLayerManager::SetLayerOpacity(int index, std::int32_t opacity)
{
    ChangeLayer(index, [&](CEMLayer& layer) { layer.SetOpacity(opacity); });
}

void CEMMultiLayerManager::SetLayerBlendMode(int index, std::int32_t mode)
{
    ChangeLayer(index, [&](CEMLayer& layer) { layer.SetBlendMode(mode); });
}

void CEMMultiLayerManager::SetLayerClipped(int index, std::int32_t clipped)
{
    ChangeLayer(index, [&](CEMLayer& layer) { layer.SetClipped(clipped); });
}

void CEMMultiLayerManager::SetLayerVisibility(int index, std::int32_t visible)
{
    ChangeLayer(index, [&](CEMLayer& layer) { layer.SetVisible(visible); });
}

int CEMMultiLayerManager::GetLayerCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_layers.size());
}

LayerHandle CEMMultiLayerManager::GetLayer(int index) const
{
    std::lock_guard lock(m_lock);
    return At(index) ? m_layers[index] : LayerHandle();
}

std::int32_t CEMMultiLayerManager::GetLayerOpacity(int index) const
{
    return ReadLayer(index, 100, [](const CEMLayer& layer) { return layer.GetOpacity(); });
}

std::int32_t CEMMultiLayerManager::GetLayerBlendMode(int index) const
{
    return ReadLayer(index, 0, [](const CEMLayer& layer) { return layer.GetBlendMode(); });
}

std::int32_t CEMMultiLayerManager::IsLayerClipped(int index) const
{
    return ReadLayer(index, 0, [](const CEMLayer& layer) { return layer.IsClipped(); });
}

std::int32_t CEMMultiLayerManager::IsLayerVisible(int index) const
{
    return ReadLayer(index, 0, [](const CEMLayer& layer) { return layer.IsVisible(); });
}
