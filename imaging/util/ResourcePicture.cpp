#include "imaging/util/ResourcePicture.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/res/ResourceModule.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The type becomes a folder name inside the module, so it may not climb out
// of it or name a sub-folder.
bool IsPlainTypeName(std::u16string_view type)
{
    return !type.empty() && std::all_of(type.begin(), type.end(), [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

std::optional<QByteArray> ResourceBytes(const ui::ResourceModule* module, UINT number, std::u16string_view type)
{
    std::u16string relative(type);
    relative += u'/';
    for (char c : std::to_string(number))
        relative += char16_t(c);
    if (!module)
        return ui::Res::File(relative);
    return module->Data(QString::fromStdU16String(relative));
}

QImage Decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return reader.read();
}

// The decoded picture in the layout of a bitmap of that depth: 1-bit rows
// most significant bit first, grey or palette indexes, B G R, or B G R A
// with straight alpha (the byte order of QImage's 32-bit formats on a
// little-endian machine).
QImage InBitmapLayout(const QImage& image, int& bits)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        bits = 1;
        return image.convertToFormat(QImage::Format_Mono);
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        bits = 8;
        return image;
    default:
        break;
    }
    if (image.hasAlphaChannel()) {
        bits = 32;
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    bits = 24;
    return image.convertToFormat(QImage::Format_BGR888);
}

// Bitmap rows run bottom-up, the image's top-down.
CDIBPtr CopyIntoBitmap(const QImage& image, int bits)
{
    const auto factory = CDIBFactory::GetInstance();
    CDIBPtr dib = factory ? factory->GetDIB(image.width(), image.height(), bits) : CDIBPtr();
    if (!dib.IsValid())
        return {};
    // The packed row; the image's own pitch may be padded further.
    const auto rowBytes = static_cast<std::size_t>(StandardStride(image.width(), bits));
    for (std::int32_t i = 0; i < dib->GetHeight(); ++i)
        std::memcpy(dib->GetRow(i), image.constScanLine(image.height() - 1 - i), rowBytes);
    return dib;
}

} // namespace

CDIBPtr LoadDIBFromResource(const ui::ResourceModule* module, UINT number, std::u16string_view type)
{
    if (!IsPlainTypeName(type))
        return {};
    const auto bytes = ResourceBytes(module, number, type);
    if (!bytes)
        return {};
    const QImage decoded = Decode(*bytes);
    if (decoded.isNull())
        return {};
    int bits = 0;
    const QImage image = InBitmapLayout(decoded, bits);
    return image.isNull() ? CDIBPtr() : CopyIntoBitmap(image, bits);
}
