#pragma once
// The layered picture the editor works on: a stack of layers, index 0 at the
// bottom (the background). Every operation holds the document lock for its
// whole run; the lock is re-entrant so that operations can build on each
// other. Setters ignore an index outside the stack; getters then answer the
// neutral value (opacity 100, blend mode, clipping and visibility 0).

#include "imaging/dib/DIBPtr.h"
#include "imaging/layers/EMLayer.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct LayerScale {
    float horizontal = 1.0f;
    float vertical = 1.0f;
};

class CEMMultiLayerManager {
public:
    // Inserts a new layer holding the bitmap at index (-1 on top, 0 at the
    // bottom) and returns that index; -1, adding nothing, for an empty bitmap
    // or an index outside -1..count. A bitmap whose size differs from the
    // reference layer (the lowest layer not flagged as oversized), or whose
    // pixel format differs unless it has 1 bit per pixel, is first placed in
    // the bottom-left corner of a transparent canvas of the larger width and
    // height in the reference's depth. A scale other than 1 x 1 becomes the
    // layer's transform.
    int AddImageLayer(const CDIBPtr& bitmap, int index, LayerScale scale);

    void SetLayerOpacity(int index, std::int32_t opacity);
    void SetLayerBlendMode(int index, std::int32_t mode);
    void SetLayerClipped(int index, std::int32_t clipped);
    void SetLayerVisibility(int index, std::int32_t visible);

    int GetLayerCount() const;
    // A handle that keeps the layer alive; empty outside the stack.
    LayerHandle GetLayer(int index) const;
    std::int32_t GetLayerOpacity(int index) const;
    std::int32_t GetLayerBlendMode(int index) const;
    std::int32_t IsLayerClipped(int index) const;
    std::int32_t IsLayerVisible(int index) const;

private:
    CEMLayer* At(int index) const;
    CDIBPtr ReferenceImage() const;
    template <class Change>
    void ChangeLayer(int index, Change change);
    template <class Read>
    std::int32_t ReadLayer(int index, std::int32_t neutral, Read read) const;

    mutable std::recursive_mutex m_lock;
    std::vector<LayerHandle> m_layers;
};
