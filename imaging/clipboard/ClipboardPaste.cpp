#include "imaging/clipboard/ClipboardPaste.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr char kBitmapType[] = "image/bmp";
constexpr char kDrawingType[] = "image/svg+xml";
constexpr std::size_t kFileHeaderBytes = 14;
constexpr DWORD kBitfields = 3;
// A drawing may name any size; larger renderings are refused rather than allocated.
constexpr std::int64_t kMaxDrawingPixels = std::int64_t(1) << 27;

struct Field {
    int shift = 0;
    int width = 0;
};

Field FieldOf(std::uint32_t mask)
{
    if (mask == 0)
        return {};
    return {std::countr_zero(mask), std::popcount(mask)};
}

int Expand(std::uint32_t v, const Field& f)
{
    // Fields wider than 8 bits keep their top 8; the final masks drop the rest.
    const int up = 8 - f.width;
    const std::uint32_t shifted = v >> f.shift;
    return static_cast<int>(up >= 0 ? shifted << up : shifted >> -up);
}

std::uint32_t ReadWord(const BYTE* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The masks of a bit-field header: inside a V4/V5 header, else right after it.
bool ReadMasks(std::span<const BYTE> dib, const BITMAPINFOHEADER& h, std::uint32_t masks[3], std::size_t& end)
{
    const std::size_t at = sizeof(BITMAPINFOHEADER);
    end = h.biSize >= at + 12 ? h.biSize : h.biSize + 12;
    if (h.biSize < at || end > dib.size())
        return false;
    for (int i = 0; i < 3; ++i)
        masks[i] = ReadWord(dib.data() + at + 4 * i);
    return true;
}

// The DIB with its masks removed and a plain header, so the factory's own
// checks apply to it unchanged.
std::vector<BYTE> WithoutMasks(std::span<const BYTE> dib, std::size_t masksEnd)
{
    std::vector<BYTE> plain(sizeof(BITMAPINFOHEADER) + (dib.size() - masksEnd));
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    h.biSize = sizeof h;
    h.biCompression = BI_RGB;
    std::memcpy(plain.data(), &h, sizeof h);
    std::memcpy(plain.data() + sizeof h, dib.data() + masksEnd, dib.size() - masksEnd);
    return plain;
}

CDIBPtr FromBitfields(std::span<const BYTE> dib, const BITMAPINFOHEADER& h)
{
    std::uint32_t masks[3];
    std::size_t end = 0;
    if ((h.biBitCount != 16 && h.biBitCount != 32) || !ReadMasks(dib, h, masks, end))
        return {};
    if (h.biBitCount == 32 && !(masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF))
        return {}; // only the standard order of 32-bit pixels is understood
    const std::vector<BYTE> plain = WithoutMasks(dib, end);
    CDIBPtr result = CDIBFactory::GetInstance()->GetDIBFromHGLOBAL(plain);
    if (result.IsValid() && h.biBitCount == 16)
        for (std::int32_t i = 0; i < result->GetHeight(); ++i)
            ConvertBitfields16To555(masks, result->GetRow(i), result->GetRow(i), result->GetWidth(), 1, 16);
    return result;
}

CDIBPtr FromDrawing(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty() || std::int64_t(size.width()) * size.height() > kMaxDrawingPixels)
        return {};
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(size.width(), size.height(), 24);
    if (!dib.IsValid())
        return {};
    for (int y = 0; y < size.height(); ++y) {
        const uchar* rgb = image.constScanLine(y);
        BYTE* bgr = dib->GetRow(size.height() - 1 - y); // storage rows run bottom-up
        for (int x = 0; x < size.width(); ++x) {
            bgr[3 * x] = rgb[3 * x + 2];
            bgr[3 * x + 1] = rgb[3 * x + 1];
            bgr[3 * x + 2] = rgb[3 * x];
        }
    }
    return dib;
}

} // namespace

void ConvertBitfields16To555(const std::uint32_t masks[3], const BYTE* source, BYTE* destination,
                             std::int32_t width, std::int32_t height, int bits)
{
    if (bits != 16 || width <= 0 || height <= 0)
        return;
    const Field red = FieldOf(masks[0]), green = FieldOf(masks[1]), blue = FieldOf(masks[2]);
    const std::int64_t stride = StandardStride(width, 16);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint16_t v;
            std::memcpy(&v, source + y * stride + 2 * x, 2);
            const int r8 = Expand(v, red), g8 = Expand(v, green), b8 = Expand(v, blue);
            const auto out = static_cast<std::uint16_t>((((((r8 >> 3) << 8) & 0x1FFF) | (g8 & 0xF8)) << 2) |
                                                        ((b8 >> 3) & 0x1F));
            std::memcpy(destination + y * stride + 2 * x, &out, 2);
        }
    }
}

CDIBPtr PictureFromBitmapBytes(std::span<const BYTE> bytes)
{
    if (bytes.size() >= kFileHeaderBytes && bytes[0] == 'B' && bytes[1] == 'M')
        bytes = bytes.subspan(kFileHeaderBytes);
    if (bytes.size() < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.biCompression == kBitfields)
        return FromBitfields(bytes, h);
    return CDIBFactory::GetInstance()->GetDIBFromHGLOBAL(bytes);
}

CDIBPtr PictureFromMimeData(const QMimeData& data)
{
    if (data.hasFormat(kBitmapType)) {
        const QByteArray bytes = data.data(kBitmapType);
        return PictureFromBitmapBytes({reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size())});
    }
    if (data.hasFormat(kDrawingType))
        return FromDrawing(data.data(kDrawingType));
    return {};
}

int CanPasteDIB()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(kBitmapType) || data->hasFormat(kDrawingType)) ? 1 : 0;
}

CDIBPtr PasteDIBFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? PictureFromMimeData(*data) : CDIBPtr();
}
