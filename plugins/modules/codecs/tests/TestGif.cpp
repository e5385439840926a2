#include "plugins/modules/codecs/tests/TestGif.h"

#include "plugins/modules/codecs/tests/ReferenceDecode.h"

namespace codecs::testing {

std::vector<std::uint8_t> WriteGif(const std::filesystem::path& file, int width, int height, const std::vector<GifFrame>& frames)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    if (gif == nullptr)
        return {};
    const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    EGifPutComment(gif, "made by the test");
    for (const GifFrame& frame : frames) {
        GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds, frame.transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
        EGifPutLine(gif, const_cast<GifPixelType*>(frame.indices.data()), frame.width * frame.height);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ReadFile(file);
}

} // namespace codecs::testing
