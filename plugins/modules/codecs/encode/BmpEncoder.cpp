#include "plugins/modules/codecs/encode/BmpEncoder.h"

#include "plugins/modules/codecs/CodecError.h"

#include <cstring>

namespace codecs {

std::vector<std::uint8_t> EncodeBmp(const EncodeSource& source)
{
    const int bits = source.Bits();
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32, CodecStatus::Unsupported);
    BITMAPINFOHEADER header = source.Header();
    header.biSize = sizeof header;
    header.biHeight = source.Height(); // written bottom-up whatever the source's order
    header.biSizeImage = DWORD(source.Stride() * source.Height());
    const std::uint32_t colours = bits <= 8 ? source.ColourCount() : 0;
    const std::uint32_t masks = header.biCompression == BI_BITFIELDS ? 3 : 0;
    header.biClrUsed = colours;
    BITMAPFILEHEADER file;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = DWORD(sizeof file + sizeof header + (masks + colours) * 4);
    file.bfSize = DWORD(file.bfOffBits + header.biSizeImage);
    std::vector<std::uint8_t> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &header, sizeof header);
    // Bit-field masks and the colour table follow the header in the source as in the file.
    std::memcpy(bytes.data() + sizeof file + sizeof header, source.Colours(), (masks + colours) * 4);
    std::uint8_t* rows = bytes.data() + file.bfOffBits;
    for (std::int32_t y = 0; y < source.Height(); ++y)
        std::memcpy(rows + std::size_t(source.Height() - 1 - y) * std::size_t(source.Stride()), source.TopRow(y),
                    std::size_t(source.Stride()));
    return bytes;
}

} // namespace codecs
