#pragma once
// One layer of a layered picture: its bitmap and the properties that decide
// how it is composited over the layers below it. The bitmap has a lock of its
// own because renderers read it while the editor replaces it; the property
// fields are plain values that the layer manager reads and writes under its
// document lock.

#include "imaging/dib/DIBPtr.h"

#include <cstdint>
#include <memory>
#include <mutex>

// Placement of a layer's pixels on the canvas: an affine 3 x 2 matrix
// (m11, m12, m21, m22, dx, dy), identity by default.
struct LayerTransform {
    float m11 = 1.0f;
    float m12 = 0.0f;
    float m21 = 0.0f;
    float m22 = 1.0f;
    float dx = 0.0f;
    float dy = 0.0f;

    bool operator==(const LayerTransform&) const = default;
};

class CEMLayer {
public:
    virtual ~CEMLayer() = default;

    void SetImage(const CDIBPtr& image);
    CDIBPtr GetImage() const;

    std::int32_t IsVisible() const { return m_visible; }
    void SetVisible(std::int32_t visible) { m_visible = visible; }
    std::int32_t IsClipped() const { return m_clipped; }
    void SetClipped(std::int32_t clipped) { m_clipped = clipped; }
    std::int32_t GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(std::int32_t mode) { m_blendMode = mode; }
    // Percent, 0 to 100.
    std::int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(std::int32_t opacity) { m_opacity = opacity; }
    const LayerTransform& GetTransform() const { return m_transform; }
    void SetTransform(const LayerTransform& transform) { m_transform = transform; }
    // Set by the manager when the image is larger than the common canvas.
    std::int32_t GetSizeDiffers() const { return m_sizeDiffers; }
    void SetSizeDiffers(std::int32_t differs) { m_sizeDiffers = differs; }

private:
    mutable std::mutex m_imageLock;
    CDIBPtr m_image;
    std::int32_t m_visible = 1;
    std::int32_t m_clipped = 0;
    std::int32_t m_blendMode = 0;
    std::int32_t m_opacity = 100;
    LayerTransform m_transform;
    std::int32_t m_sizeDiffers = 0;
};

// Counted handle of a layer; a layer outlives the stack while a handle holds it.
using LayerHandle = std::shared_ptr<CEMLayer>;
