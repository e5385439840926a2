#include "imaging/convert/BufferConvert.h"

#include "imaging/convert/RowConvert.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"
#include "imaging/quantize/ColorCubeQuantizer.h"
#include "imaging/quantize/MedianCutQuantizer.h"
#include "imaging/resample/ResampleRowLoop.h"
#include "imaging/util/ParallelProgress.h"

#include "imaging/parallel/OpenMP.h"

#include <cstring>
#include <memory>

namespace {

struct Source {
    int code;
    const BITMAPINFO* info;
    const BYTE* pixels;
    std::int32_t width;
    std::int32_t height;
    int bits;
    std::int64_t stride;
    std::uint32_t entries;

    const BYTE* Row(std::int32_t y) const { return pixels + y * stride; }
    const RGBQUAD* Table() const { return info->bmiColors; }
};

class Conversion {
public:
    Conversion(const Source& source, PixelBuffer& out, ConvertCallback progress, void* context)
        : src(source), m_out(out), m_progress(progress), m_context(context)
    {
    }

    // How much of a fresh row block the converter leaves to be cleared.
    enum class Unwritten {
        Everything, // converters that pack bits into zeroed bytes
        Padding,    // converters that write every pixel byte themselves
    };

    // Starts the output: header with `entries` table slots and the row block.
    bool Begin(int bits, std::uint32_t entries, DWORD compression = BI_RGB, Unwritten clear = Unwritten::Everything)
    {
        m_stride = bits == 32 ? AlignedStride32(src.width) : StandardStride(src.width, bits);
        m_out.header.assign(sizeof(BITMAPINFOHEADER) + 4ull * entries, 0);
        BITMAPINFOHEADER h;
        h.biSize = sizeof h;
        h.biWidth = src.width;
        h.biHeight = src.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bits);
        h.biCompression = compression;
        h.biClrUsed = h.biClrImportant = entries;
        std::memcpy(m_out.header.data(), &h, sizeof h);
        m_out.pixels = static_cast<BYTE*>(PixelMemory::Allocate(std::uint64_t(m_stride) * src.height));
        if (!m_out.pixels)
            return false;
        if (clear == Unwritten::Everything) {
            std::memset(m_out.pixels, 0, std::size_t(m_stride) * src.height);
            return true;
        }
        // Clearing all of a large block would write it twice; the pixels are
        // about to be written anyway.
        const std::int64_t used = (std::int64_t(src.width) * bits + 7) / 8;
        for (std::int32_t y = 0; y < src.height && used < m_stride; ++y)
            std::memset(Row(y) + used, 0, std::size_t(m_stride - used));
        return true;
    }
    RGBQUAD* Table() { return reinterpret_cast<RGBQUAD*>(m_out.header.data() + sizeof(BITMAPINFOHEADER)); }
    BYTE* Row(std::int32_t y) { return m_out.pixels + y * m_stride; }
    bool Progress(std::int32_t done, std::int32_t total)
    {
        return !m_progress || m_progress(m_context, done, total) != 0;
    }
    void SetTableSize(std::uint32_t entries)
    {
        BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(m_out.header.data());
        h->biClrUsed = h->biClrImportant = entries;
    }

    // Source row y as blue, green, red bytes, in `scratch` (3 bytes a pixel)
    // unless the source row already is.
    const BYTE* Bgr(std::int32_t y, BYTE* scratch) const
    {
        const BYTE* row = src.Row(y);
        switch (src.bits) {
        case 1: ConvertRowPalette1ToBGR(row, scratch, src.width, src.Table()); break;
        case 4: ConvertRowPalette4ToBGR(row, scratch, src.width, src.Table()); break;
        case 8: ConvertRowPalette8ToBGR(row, scratch, src.width, src.Table()); break;
        case 16: ConvertRow555ToBGR(row, scratch, src.width); break;
        case 32: ConvertRowBGRAToBGR(row, scratch, src.width); break;
        default: return row;
        }
        return scratch;
    }
    std::vector<BYTE> BgrScratch() const { return std::vector<BYTE>(std::size_t(src.width) * 3); }

    // body(y, scratch) for every row of a converter whose rows are
    // independent, on as many threads as the bytes read and written keep
    // busy, as the resampler's passes run; scratch is the running thread's
    // own buffer for Bgr. False when the callback stopped it.
    template <typename Body>
    bool EachRow(int bits, Body body)
    {
        const double work = double(src.height) * double(src.stride + StandardStride(src.width, bits));
        const int threads = resample::TeamFor(work, resample::kWorkPerThread);
        std::vector<std::vector<BYTE>> scratch(threads, BgrScratch());
        ParallelProgress progress(m_progress, m_context, src.height);
        resample::RowCount done;
        resample::ForEachRow(threads, 0, src.height, [&](int y) {
            const int thread = threads > 1 ? omp_get_thread_num() : 0;
            body(y, scratch[thread].data());
            done.Done();
            progress.ItemDoneRaw(thread, true);
        }, [&](int) { return !progress.Stopped(); });
        return done.Total() == src.height && !progress.Stopped();
    }

    const Source& src;

private:
    PixelBuffer& m_out;
    ConvertCallback m_progress;
    void* m_context;
    std::int64_t m_stride = 0;
};

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

bool IsPaletteCode(int code)
{
    return IsOneOf(code, {PF_GREY1, PF_GREY4, PF_GREY8, PF_PALETTE1, PF_PALETTE4, PF_PALETTE8});
}

bool IsColourSource(int code)
{
    return code == PF_RGB555 || code == PF_BGR24 || IsPaletteCode(code);
}

void Pack(const BYTE* indexes, BYTE* target, std::int32_t width, int bits)
{
    if (bits == 1)
        PackRowTo1Bit(indexes, target, width);
    else if (bits == 4)
        PackRowTo4Bit(indexes, target, width);
    else
        std::memcpy(target, indexes, std::size_t(width));
}

// Table and rows taken over unchanged.
bool CopyAll(Conversion& job)
{
    const Source& s = job.src;
    if (!job.Begin(s.bits, s.entries))
        return false;
    std::memcpy(job.Table(), s.Table(), 4ull * s.entries);
    for (std::int32_t y = 0; y < s.height; ++y)
        std::memcpy(job.Row(y), s.Row(y), std::size_t(StandardStride(s.width, s.bits)));
    return true;
}

// A palette source widened to more bits per index, its table kept.
bool Widen(Conversion& job, int bits)
{
    const Source& s = job.src;
    if (!job.Begin(bits, s.entries))
        return false;
    std::memcpy(job.Table(), s.Table(), 4ull * s.entries);
    std::vector<BYTE> indexes(std::size_t(s.width));
    for (std::int32_t y = 0; y < s.height; ++y) {
        if (s.bits == 1)
            ExpandRow1BitToBytes(s.Row(y), indexes.data(), s.width, 0, 1);
        else if (s.bits == 4)
            ExpandRow4BitToBytes(s.Row(y), indexes.data(), s.width);
        else
            std::memcpy(indexes.data(), s.Row(y), indexes.size());
        Pack(indexes.data(), job.Row(y), s.width, bits);
    }
    return true;
}

// Every row mapped with error diffusion onto a fixed palette.
bool MapToPalette(Conversion& job, int bits, const RGBQUAD* palette, int entries)
{
    const Source& s = job.src;
    CMedianCutQuantizer quantizer;
    if (!quantizer.Init(entries, true, s.width) || !job.Begin(bits, entries))
        return false;
    quantizer.SetPalette(palette);
    quantizer.GetPalette(job.Table());
    std::vector<BYTE> indexes(std::size_t(s.width)), scratch = job.BgrScratch();
    for (std::int32_t y = 0; y < s.height; ++y) {
        quantizer.MapRow(job.Bgr(y, scratch.data()), indexes.data(), s.width);
        Pack(indexes.data(), job.Row(y), s.width, bits);
        if (!job.Progress(y + 1, s.height))
            return false;
    }
    return true;
}

// Pass 1 counts every row, pass 2 maps onto the chosen colours.
bool MedianCutTwoPass(Conversion& job, int bits, int colours)
{
    const Source& s = job.src;
    CMedianCutQuantizer quantizer;
    if (!quantizer.Init(colours, true, s.width) || !job.Begin(bits, colours))
        return false;
    std::vector<BYTE> scratch = job.BgrScratch();
    for (std::int32_t y = 0; y < s.height; ++y) {
        quantizer.CountRow(job.Bgr(y, scratch.data()));
        if (!job.Progress(y + 1, 2 * s.height))
            return false;
    }
    quantizer.FinishCounting();
    job.SetTableSize(quantizer.GetPalette(job.Table()));
    std::vector<BYTE> indexes(std::size_t(s.width));
    for (std::int32_t y = 0; y < s.height; ++y) {
        quantizer.MapRow(job.Bgr(y, scratch.data()), indexes.data(), s.width);
        Pack(indexes.data(), job.Row(y), s.width, bits);
        if (!job.Progress(s.height + y + 1, 2 * s.height))
            return false;
    }
    return true;
}

std::vector<RGBQUAD> GreyRamp(int entries)
{
    std::vector<RGBQUAD> ramp(static_cast<std::size_t>(entries));
    const int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i)
        ramp[i] = RGBQUAD{BYTE(i * step), BYTE(i * step), BYTE(i * step), 0};
    return ramp;
}

BYTE Grey(const BYTE* bgr)
{
    return static_cast<BYTE>((601 * bgr[1] + 306 * bgr[2] + 117 * bgr[0]) >> 10);
}

bool BufferToPalette1(Conversion& job)
{
    if (job.src.code == PF_PALETTE1)
        return CopyAll(job);
    if (!IsColourSource(job.src.code))
        return false;
    const auto blackWhite = GreyRamp(2);
    return MapToPalette(job, 1, blackWhite.data(), 2);
}

bool BufferToBlackWhite1(Conversion& job)
{
    if (!IsColourSource(job.src.code))
        return false;
    const auto blackWhite = GreyRamp(2);
    return MapToPalette(job, 1, blackWhite.data(), 2);
}

bool BufferToGrey4(Conversion& job)
{
    const int code = job.src.code;
    if (code == PF_GREY4)
        return CopyAll(job);
    if (code == PF_GREY1)
        return Widen(job, 4);
    if (!IsOneOf(code, {PF_RGB555, PF_BGR24, PF_GREY8, PF_PALETTE1, PF_PALETTE4, PF_PALETTE8}))
        return false;
    const auto greys = GreyRamp(16);
    return MapToPalette(job, 4, greys.data(), 16);
}

bool BufferToPalette(Conversion& job, int bits, const RGBQUAD* palette, int paletteSize)
{
    const int code = job.src.code;
    const int most = 1 << bits;
    if (!IsColourSource(code))
        return false;
    if (palette)
        return MapToPalette(job, bits, palette, paletteSize > 0 && paletteSize <= most ? paletteSize : most);
    const int wanted = paletteSize > 0 && paletteSize <= most ? paletteSize : most;
    if (job.src.bits == bits)
        return CopyAll(job);
    if (job.src.bits < bits)
        return Widen(job, bits);
    // Deeper palettes and true colour get colours of their own.
    return MedianCutTwoPass(job, bits, bits == 4 && IsOneOf(code, {PF_RGB555, PF_BGR24}) ? 16 : wanted);
}

bool BufferToGrey8(Conversion& job)
{
    const Source& s = job.src;
    if (!IsColourSource(s.code) || !job.Begin(8, 256))
        return false;
    const auto ramp = GreyRamp(256);
    std::memcpy(job.Table(), ramp.data(), 1024);
    return job.EachRow(8, [&](std::int32_t y, BYTE* scratch) {
        const BYTE* bgr = job.Bgr(y, scratch);
        BYTE* row = job.Row(y);
        for (std::int32_t x = 0; x < s.width; ++x)
            row[x] = Grey(bgr + 3 * x);
    });
}

bool BufferTo555(Conversion& job)
{
    const Source& s = job.src;
    if (s.code == PF_RGB555)
        return CopyAll(job);
    if (!IsColourSource(s.code) || !job.Begin(16, 0))
        return false;
    CColorCubeQuantizer cube;
    if (!cube.Init(32878, 3, s.width, 24, nullptr))
        return false;
    std::vector<BYTE> scratch = job.BgrScratch();
    for (std::int32_t y = 0; y < s.height; ++y) {
        cube.QuantizeRow(job.Bgr(y, scratch.data()), job.Row(y), y);
        if (!job.Progress(y + 1, s.height))
            return false;
    }
    return true;
}

// True-colour targets: 24 bits, 16 bits per channel, 32 bits with alpha.
bool BufferToTrueColour(Conversion& job, int bits)
{
    const Source& s = job.src;
    if (!IsColourSource(s.code) && s.code != PF_BGRA32)
        return false;
    const DWORD compression = bits == 64 ? BI_RGB16 : bits == 32 ? BI_BGRA32 : BI_RGB;
    if (!job.Begin(bits, 0, compression, Conversion::Unwritten::Padding))
        return false;
    return job.EachRow(bits, [&](std::int32_t y, BYTE* scratch) {
        const BYTE* bgr = job.Bgr(y, scratch);
        const BYTE* alpha = s.code == PF_BGRA32 ? s.Row(y) + 3 : nullptr;
        BYTE* row = job.Row(y);
        for (std::int32_t x = 0; x < s.width; ++x) {
            const BYTE* p = bgr + 3 * x;
            const BYTE a = alpha ? alpha[4 * x] : 255;
            if (bits == 24) {
                std::memcpy(row + 3 * x, p, 3);
            } else if (bits == 32) {
                const BYTE q[4] = {p[0], p[1], p[2], a};
                std::memcpy(row + 4 * x, q, 4);
            } else {
                // Colours move to the high byte as the bitmap converters do; alpha
                // is scaled so that opaque stays opaque.
                const std::uint16_t q[4] = {std::uint16_t(p[2] << 8), std::uint16_t(p[1] << 8),
                                            std::uint16_t(p[0] << 8), std::uint16_t(a * 257)};
                std::memcpy(row + 8 * x, q, 8);
            }
        }
    });
}

bool Run(Conversion& job, int target, const RGBQUAD* palette, int paletteSize)
{
    switch (target) {
    case PF_GREY1: return BufferToBlackWhite1(job);
    case PF_PALETTE1: return BufferToPalette1(job);
    case PF_GREY4: return BufferToGrey4(job);
    case PF_PALETTE4: return BufferToPalette(job, 4, palette, paletteSize);
    case PF_GREY8: return BufferToGrey8(job);
    case PF_PALETTE8: return BufferToPalette(job, 8, palette, paletteSize);
    case PF_RGB555: return BufferTo555(job);
    case PF_BGR24: return BufferToTrueColour(job, 24);
    case PF_RGBA64: return BufferToTrueColour(job, 64);
    case PF_BGRA32: return BufferToTrueColour(job, 32);
    default: return false;
    }
}

} // namespace

int PixelFormatConvert(int sourceCode, const BITMAPINFO* sourceHeader, const BYTE* sourcePixels, int targetCode,
                       PixelBuffer& out, ConvertCallback progress, void* context, const RGBQUAD* targetPalette,
                       int paletteSize)
{
    out = PixelBuffer{};
    // The converters read rows by the format code: a header that says
    // otherwise would make them read past the rows.
    if (!sourceHeader || !sourcePixels || PixelFormatOfHeader(sourceHeader) != sourceCode)
        return 0;
    const BITMAPINFOHEADER& h = sourceHeader->bmiHeader;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    if (!IsValidGeometry(h.biWidth, height, h.biBitCount))
        return 0;
    if (sourceCode == targetCode && (h.biBitCount > 8 || !targetPalette)) {
        out.isSource = true;
        return 1;
    }
    const Source source{sourceCode,
                        sourceHeader,
                        sourcePixels,
                        h.biWidth,
                        static_cast<std::int32_t>(height),
                        h.biBitCount,
                        h.biBitCount == 32 ? AlignedStride32(h.biWidth) : StandardStride(h.biWidth, h.biBitCount),
                        ColorTableSize(h)};
    Conversion job(source, out, progress, context);
    if (Run(job, targetCode, targetPalette, paletteSize))
        return 1;
    PixelMemory::Free(out.pixels);
    out = PixelBuffer{};
    return 0;
}
