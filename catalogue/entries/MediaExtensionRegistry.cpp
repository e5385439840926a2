#include "catalogue/entries/MediaExtensionRegistry.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr DWORD Code(std::string_view text)
{
    DWORD code = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        code |= static_cast<DWORD>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

template <std::size_t N>
constexpr std::array<DWORD, N> Codes(const std::string_view (&texts)[N])
{
    std::array<DWORD, N> codes{};
    for (std::size_t i = 0; i < N; ++i)
        codes[i] = Code(texts[i]);
    return codes;
}

constexpr std::string_view kPictures[] = {
    "BMP",  "GIF",  "JPG",  "JPEG", "KDC",  "MAG",  "PCD",  "PCX", "TGA", "APD", "DIB", "DNG", "ERF",
    "FPX",  "IFIF", "MOS",  "MRF",  "PNG",  "PSD",  "TIF",  "TIFF", "THM", "RAF", "SRF", "WDP", "XPS",
    "JPS",  "PNS",  "AI",   "EPS",  "PS",   "SVG",  "DDS",  "YUV", "CR2", "CRW", "CTIF", "CRAW", "CNTX",
    "DCR",  "KTIF", "LRAW", "MRW",  "NEF",  "ORF",  "PEF",  "PRAW", "PH1T", "X3F", "RWL", "3FR", "ARI",
    "ARW",  "BAY",  "CAP",  "DCS",  "DRF",  "EIP",  "FFF",  "IQQ", "K25", "MEF", "NRW", "OBM", "PTX",
    "PXN",  "R3D",  "RAW",  "RW1",  "RW2",  "RWZ",  "SR2",  "SRW",
};
constexpr std::string_view kVideos[] = {
    "3G2", "3GP", "ASF", "ASX", "AVI",  "FLV", "M1V",  "M2T", "M2TS", "M2V", "M4P", "MOD", "MOV", "MP2", "MP2V", "MP4",
    "MPE", "MPEG", "MPG", "MPV", "MPV2", "MTS", "QT", "RM", "SRT", "SWF", "TS",  "TTS", "VOB", "WM",  "WMV",
};
constexpr std::string_view kAudio[] = {"AIF", "IFF", "M3U", "M4A", "MID", "MP3", "MPA", "RA", "WAV", "WMA"};

constexpr auto kPictureCodes = Codes(kPictures);
constexpr auto kVideoCodes = Codes(kVideos);
constexpr auto kAudioCodes = Codes(kAudio);
static_assert(kPictureCodes.size() == 73 && kVideoCodes.size() == 31 && kAudioCodes.size() == 10);
static_assert(Code("BMP") == 0x504D42 && Code("JPEG") == 0x4745504A);

const CMediaExtensionRegistry g_registry;

int Contains(std::span<const DWORD> codes, const CString& extension)
{
    return std::ranges::find(codes, ExtensionToCode(extension)) != codes.end() ? 1 : 0;
}

std::vector<CString> Texts(std::span<const DWORD> codes)
{
    std::vector<CString> texts;
    texts.reserve(codes.size());
    for (DWORD code : codes)
        texts.push_back(CodeToExtension(code));
    return texts;
}

} // namespace

std::span<const DWORD> CMediaExtensionRegistry::Pictures() const noexcept
{
    return kPictureCodes;
}

std::span<const DWORD> CMediaExtensionRegistry::Videos() const noexcept
{
    return kVideoCodes;
}

std::span<const DWORD> CMediaExtensionRegistry::Audio() const noexcept
{
    return kAudioCodes;
}

const CMediaExtensionRegistry* GetMediaExtensionRegistry() noexcept
{
    return &g_registry;
}

void ReleaseMediaExtensionRegistry() noexcept {}

int IsPictureExtension(const CString& extension)
{
    return Contains(g_registry.Pictures(), extension);
}

int IsVideoExtension(const CString& extension)
{
    return Contains(g_registry.Videos(), extension);
}

int IsAudioExtension(const CString& extension)
{
    return Contains(g_registry.Audio(), extension);
}

std::vector<CString> GetPictureExtensions()
{
    return Texts(g_registry.Pictures());
}

std::vector<CString> GetVideoExtensions()
{
    return Texts(g_registry.Videos());
}

std::vector<CString> GetAudioExtensions()
{
    return Texts(g_registry.Audio());
}

DWORD ExtensionToCode(const CString& extension)
{
    CString text = extension;
    if (text.Find(u'.') == 0 && text.Find(u'.', 1) < 0)
        text = text.Mid(1);
    text.MakeUpper();
    if (text.GetLength() < 2 || text.GetLength() > 4)
        return 1;
    DWORD code = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        code |= static_cast<DWORD>(text.GetAt(i)) << (8 * i);
    return code;
}

CString CodeToExtension(DWORD code)
{
    CString text(u'.');
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<WCHAR>((code >> (8 * i)) & 0xFF);
        if (byte != 0)
            text += byte;
    }
    return text.MakeLower();
}
