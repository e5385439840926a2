// The texts the file list shows in its columns for an asset, made once and
// kept until a field they show changes.

#include "catalogue/assets/Asset.h"

#include "core/format/NumberText.h"
#include "core/format/ResourceStrings.h"
#include "core/shell/FileTypes.h"
#include "plugins/host/PlugInFormats.h"

#include <atomic>

namespace {

// Texts of the language module: the orientation words and the kilobyte unit.
constexpr UINT kLandscapeText = 17092;
constexpr UINT kPortraitText = 17093;
constexpr UINT kKilobyteText = 17232;

std::atomic<COLORREF> g_windowColor{0xFFFFFF};

CString ResourceText(UINT id)
{
    return CString(LanguageModuleStrings().LoadString(id).value_or(std::u16string()));
}

// Each channel halfway between the two colours, rounded down.
COLORREF Mix(COLORREF a, COLORREF b)
{
    COLORREF mixed = 0;
    for (int shift = 0; shift < 24; shift += 8)
        mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    return mixed;
}

} // namespace

void CAsset::SetWindowColor(COLORREF colour) noexcept
{
    g_windowColor.store(colour, std::memory_order_relaxed);
}

bool CAsset::GetTypeName(CString* text)
{
    CriticalSectionLock lock(m_lock);
    if (m_typeName.IsEmpty())
        m_typeName = CString(GetFileTypeName(GetPath().AsView()));
    *text = m_typeName;
    return !m_typeName.IsEmpty();
}

bool CAsset::GetDimensionsText(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_dimensionsText.IsEmpty()) {
        if (!IsImage())
            return false;
        LONG pages = 0, width = 0, height = 0, bits = 0;
        if (!GetPageCount(&pages, mode) || !GetWidth(&width, mode) || !GetHeight(&height, mode) ||
            !GetBitDepth(&bits, mode))
            return false;
        if (pages > 0 && width > 0 && height > 0 && bits > 0) {
            CString dimensions;
            if (pages != 1)
                dimensions.Format(u"%d@", pages);
            dimensions.AppendFormat(u"%dx%dx", width, height);
            if (bits > 8)
                dimensions.AppendFormat(u"%db", bits);
            else
                dimensions.AppendFormat(u"%d", 1 << bits);
            m_dimensionsText = dimensions;
        }
    }
    *text = m_dimensionsText;
    return true;
}

bool CAsset::GetOrientationText(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_orientationText.IsEmpty()) {
        LONG width = 0, height = 0;
        if (!IsImage() || !GetWidth(&width, mode) || !GetHeight(&height, mode))
            return false;
        m_orientationText = ResourceText(height >= width ? kPortraitText : kLandscapeText);
    }
    *text = m_orientationText;
    return true;
}

bool CAsset::GetSizeText(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_sizeText.IsEmpty()) {
        LONG width = 0, height = 0;
        if (!IsImage() || !GetWidth(&width, mode) || !GetHeight(&height, mode))
            return false;
        if (width > 0 && height > 0)
            m_sizeText.Format(u"%dx%d", width, height);
    }
    *text = m_sizeText;
    return true;
}

bool CAsset::FormatKilobytes(LONGLONG bytes, CString* text)
{
    *text = FormatNumberGrouped((bytes + 1023) / 1024) + u" " + ResourceText(kKilobyteText);
    return true;
}

bool CAsset::GetFileSizeText(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_fileSizeText.IsEmpty()) {
        double size = 0;
        if (!GetFileSize(&size, mode))
            return false;
        FormatKilobytes(static_cast<LONGLONG>(size), &m_fileSizeText);
    }
    *text = m_fileSizeText;
    return true;
}

bool CAsset::GetUncompressedSizeText(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_uncompressedText.IsEmpty()) {
        LONG pages = 0, width = 0, height = 0, bits = 0;
        if (!IsImage() || !GetPageCount(&pages, mode) || !GetWidth(&width, mode) || !GetHeight(&height, mode) ||
            !GetBitDepth(&bits, mode))
            return false;
        const LONGLONG bytes = LONGLONG{height} * bits * width * pages / 8;
        if (bytes <= 0)
            return false;
        FormatKilobytes(bytes, &m_uncompressedText);
    }
    *text = m_uncompressedText;
    return true;
}

bool CAsset::FormatColorOf(const CString& path, int* colour)
{
    const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
    const int format = plugIns != nullptr ? plugIns->FormatIdFromExtension(path) : 0;
    if (format == 0)
        return false;
    const int formatColour = plugIns->GetFormatColor(format);
    *colour = static_cast<int>(Mix(formatColour == -1 ? 0x0000FFFF : static_cast<COLORREF>(formatColour),
                                   g_windowColor.load(std::memory_order_relaxed)));
    return true;
}

bool CAsset::GetFormatColor(int* colour)
{
    CriticalSectionLock lock(m_lock);
    if (m_formatColor == -1 && (!IsImage() || !FormatColorOf(GetPath(), &m_formatColor)))
        return false;
    *colour = m_formatColor;
    return true;
}
