#pragma once
// The process-wide maker of bitmaps. Every bitmap it hands out is registered
// under its pixel memory, so a request over memory that a live bitmap already
// uses gets that bitmap (same width, height and bits) or a checked view of it.
// One recursive lock guards the registry, the flags and the count transitions
// that end a bitmap; a release that drops a bitmap to the registry's own
// reference re-enters it on the same thread.

#include "imaging/dib/DIBPtr.h"
#include "platform/gdi/DIBSection.h"
#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class CDIB;

class CDIBFactory {
public:
    ~CDIBFactory();
    CDIBFactory(const CDIBFactory&) = delete;
    CDIBFactory& operator=(const CDIBFactory&) = delete;

    static bool CreateInstance();
    static std::shared_ptr<CDIBFactory> GetInstance();
    static void ReleaseInstanceRef(std::shared_ptr<CDIBFactory>& instance);
    static bool DestroyInstance();
    static std::recursive_mutex& Mutex();

    // Bands are used only when the banding switch is on and the caller allows
    // them; code that needs one block of rows passes allowBands = false.
    CDIBPtr GetDIB(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours = 0,
                   const RGBQUAD* palette = nullptr, BYTE* pixels = nullptr, bool grey = false,
                   bool allowBands = true, std::uint32_t flags = 0);
    CDIBPtr GetGreyDIB8(std::int32_t width, std::int32_t height, BYTE* pixels = nullptr);
    // Rows in 4 MiB bands whatever the size and the banding switch, default
    // colour table; a shortage raises the allocation-failed flag.
    CDIBPtr GetBandedDIB(std::int32_t width, std::int32_t height, int bits);
    CDIBPtr GetDIBView(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                       const RGBQUAD* palette, bool grey, const CDIBPtr& parent, std::int64_t byteOffset);
    // Takes the pixels (a PixelMemory block) with a copy of the header.
    CDIBPtr GetDIBFromMemory(const BITMAPINFO* header, BYTE* pixels);
    // A packed DIB as the clipboard or another process hands it over: checked
    // field by field against the block, then copied; empty when inconsistent.
    CDIBPtr GetDIBFromHGLOBAL(std::span<const BYTE> block);
    // A bitmap over a section (see CDIB::CDIBFromHBITMAP). A 32-bit section is
    // copied and then deleted, unless its rows back a registered bitmap, which
    // must keep them. Empty for a bad handle or a header the imaging core
    // cannot hold.
    CDIBPtr GetDIBFromHBITMAP(HBITMAP section);
    CDIBPtr CopyDIB(const CDIBPtr& source);
    // Bitmaps over memory the caller keeps owning.
    CDIBPtr GetDIBOverMemory(const BITMAPINFO* header, BYTE* pixels);
    CDIBPtr GetDIBOverPixels(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                             const RGBQUAD* palette, BYTE* pixels, bool grey);

    // The pixel block of the handle's bitmap (free it with PixelMemory::Free):
    // taken over when nobody else holds the bitmap, else copied; the handle
    // is emptied when memory is returned.
    BYTE* TakeBits(CDIBPtr& handle);

    void ClearAllocationFailed();
    bool HasAllocationFailed();
    void ReportDIBs();

    void SetBandingSwitch(bool on);
    bool GetBandingSwitch();
    // Pixel-memory budget of the process (see PixelMemory).
    static void SetPixelMemoryBudget(std::uint64_t bytes);

    // Number of bitmaps the registry holds.
    std::size_t GetRegisteredCount();
    // Called by CDIBPtr under the lock when only the registry still holds a bitmap.
    void OnDIBReleased(DIBBlock* block);

private:
    struct Entry {
        CDIBPtr handle;
        std::int32_t width;
        std::int32_t height;
        int bits;
    };
    using EntryList = std::vector<Entry>;

    CDIBFactory() = default;
    CDIBPtr FindOrView(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                       const RGBQUAD* palette, bool grey, BYTE* pixels);
    CDIBPtr Register(std::unique_ptr<CDIB> dib);
    CDIBPtr Adopt(std::unique_ptr<CDIB> dib);
    CDIBPtr Fail();
    static Entry* FindEntry(EntryList& list, std::int32_t width, std::int32_t height, int bits);

    bool m_allocationFailed = false;
    bool m_bandingSwitch = false;
    std::map<const void*, EntryList> m_registry;
};

// The handle itself when its rows lie in one block, else a contiguous copy.
CDIBPtr DIBMakeContiguous(const CDIBPtr& handle);
// A new bitmap of the same geometry with every row copied and the flags kept.
CDIBPtr DIBCopyRows(const CDIBPtr& handle);
