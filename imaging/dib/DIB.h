#pragma once
// The one in-memory picture: a BITMAPINFOHEADER with its colour table and
// bottom-up rows (storage row 0 is the bottom of the picture). Besides the
// standard depths it carries 16-bit grey, 16 bits per channel (red, green,
// blue, alpha samples) and 32 bits with alpha. Pixel memory is either one
// block from PixelMemory, a set of 4 MiB row bands, the rows of a DIB section
// (owned: the section is deleted with the bitmap), or a parent's memory
// (views and shared bitmaps, which keep their parent alive).

#include "imaging/dib/DIBPtr.h"
#include "imaging/dib/PixelFormat.h"
#include "platform/gdi/DIBSection.h"
#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDIB {
public:
    struct Band {
        std::int32_t rows = 0;
        std::int32_t stride = 0;
        std::int64_t bytes = 0;
        BYTE* memory = nullptr;
    };

    // An empty bitmap: no header, no pixels.
    CDIB() = default;
    // Allocates (or adopts, when pixels is given; such memory must come from
    // PixelMemory) a picture; throws std::bad_alloc when memory runs out and
    // std::invalid_argument for a geometry the imaging core cannot hold.
    CDIB(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours = 0,
         const RGBQUAD* palette = nullptr, BYTE* pixels = nullptr, bool grey = false,
         bool bandFallback = false, std::uint32_t flags = 0);
    ~CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // A bitmap over the parent's rows starting byteOffset bytes in; null when
    // the parent is banded or the view would reach past the parent's memory.
    static std::unique_ptr<CDIB> CDIBView(std::int32_t width, std::int32_t height, int bits,
                                          std::uint32_t colours, const RGBQUAD* palette, bool grey,
                                          const CDIBPtr& parent, std::int64_t byteOffset);
    // Takes the pixels (PixelMemory block) with a copy of the header; null for
    // a header the imaging core cannot hold.
    static std::unique_ptr<CDIB> CDIBFromMemory(const BITMAPINFO* header, BYTE* pixels);
    // Another header over the parent's pixels; null when it needs more memory
    // than the parent has.
    static std::unique_ptr<CDIB> CDIBShared(const BITMAPINFO* header, const CDIBPtr& parent);
    // A picture whose rows lie in 4 MiB bands whatever its size, with the
    // default colour table; null when the geometry cannot be held or the
    // bands cannot be had.
    static std::unique_ptr<CDIB> CDIBBanded(std::int32_t width, std::int32_t height, int bits);
    // A 32-bit section is copied into an aligned block (and deleted when
    // deleteAfterCopy is set); any other depth is wrapped: the rows stay in the
    // section, in its row order, and the bitmap owns the section. Null for a
    // bad handle or a header the imaging core cannot hold; throws
    // std::bad_alloc when the copy finds no memory.
    static std::unique_ptr<CDIB> CDIBFromHBITMAP(HBITMAP section, bool deleteAfterCopy);

    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    SIZE GetSize() const { return {GetWidth(), GetHeight()}; }
    POINT GetDimensions() const { return {GetWidth(), GetHeight()}; }
    RECT GetRect() const { return {0, 0, GetWidth(), GetHeight()}; }
    void GetBounds(RECT* rect) const;
    double GetDiagonal() const;
    bool IsInside(std::int32_t x, std::int32_t y) const;
    bool SameSize(const CDIBPtr& other) const;
    int GetBitCount() const;
    int GetBytesPerPixel() const { return GetBitCount() / 8; }
    std::uint32_t GetColorCount() const;
    RGBQUAD* GetColorTable();
    const RGBQUAD* GetColorTable() const;
    int GetPixelFormat() const { return PixelFormatOfHeader(GetBitmapInfo()); }
    int GetChannelCount() const;
    bool Is16BitPerChannel() const;
    bool HasAlpha() const;
    bool IsGrey() const;
    std::int32_t GetStride() const;
    std::int64_t GetImageSize() const;
    std::int64_t GetPackedImageSize() const;
    bool IsBanded() const { return !m_bands.empty(); }
    bool IsPadded() const { return m_padded; }
    const std::vector<Band>& GetBands() const { return m_bands; }

    BYTE* GetBits() { return m_bits; }
    const BYTE* GetBits() const { return m_bits; }
    BITMAPINFO* GetBitmapInfo();
    const BITMAPINFO* GetBitmapInfo() const;
    // The section whose rows this bitmap wraps; null otherwise.
    HBITMAP GetHBitmap() const { return m_section; }
    // Key under which the factory registers the bitmap: its pixel memory.
    const void* GetRegistryKey() const;

    std::uint32_t GetFlags() const { return m_flags; }
    void AddFlags(std::uint32_t bits) { m_flags |= bits; }
    void ClearFlags() { m_flags = 0; }
    void Detach() { m_owns = false; }
    const CDIBPtr& GetParent() const { return m_parent; }

    // Storage row i (0 = bottom), or null outside 0..height-1.
    BYTE* GetRow(std::int32_t i);
    const BYTE* GetRow(std::int32_t i) const;
    // y counts from the top; rgb receives blue, green, red, black outside.
    void GetPixel(std::int32_t x, std::int32_t y, BYTE rgb[3], std::uint64_t* raw64 = nullptr,
                  std::uint32_t* raw32 = nullptr) const;
    RGBQUAD GetPixelBGRA(std::int32_t x, std::int32_t y) const;
    void SetPixel24(std::int32_t x, std::int32_t y, const BYTE bgr[3]);

    // Hands the pixel block to the caller (free it with PixelMemory::Free):
    // the bitmap's own block when it owns one, else a copy; null on failure.
    BYTE* DetachBits();
    // A PixelMemory copy of every row at this bitmap's stride; null on failure.
    BYTE* CopyBits() const;
    // Rows at the standard stride, as every standard DIB consumer expects;
    // empty when the bitmap has no rows or memory runs out.
    std::vector<BYTE> CopyBitsPacked() const;
    void CopyBitsPackedTo(BYTE* destination) const;
    // Header, colour table and packed rows in one block; empty on failure.
    std::vector<BYTE> CreatePackedDIB() const;
    // A new section (the caller deletes it) with this header and a copy of the
    // rows, showing the same picture. topDown asks for the top row first; rows
    // this bitmap already stores that way stay so. Null on failure.
    HBITMAP CreateHBITMAP(bool topDown = false) const;
    // The colour table as palette entries through the given gamma; empty for
    // pictures of more than 8 bits.
    std::vector<PALETTEENTRY> CreatePalette(double gamma) const;

    bool AllocateBands();
    void FreeBands();

private:
    void BuildHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                     bool grey, bool ownAlphaCode);
    void CopyHeader(const BITMAPINFO* header);
    void FillColorTable(std::uint32_t colours, const RGBQUAD* palette);
    bool AllocatePixels();
    void UpdatePadded();

    std::vector<BYTE> m_header;
    BYTE* m_bits = nullptr;
    CDIBPtr m_parent;
    bool m_owns = true;
    std::uint32_t m_flags = 0;
    std::vector<Band> m_bands;
    bool m_padded = false;
    HBITMAP m_section = nullptr;
    // Keeps the section's rows alive even when someone else deletes its handle.
    std::shared_ptr<const void> m_sectionRows;
};
