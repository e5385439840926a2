#pragma once
// LibRaw behind a header of its own: LibRaw's headers declare integer types
// that clash with the project's, so only RawSession.cpp includes them.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class LibRaw;

namespace codecs {

// Pixels LibRaw made: RGB or grey rows top first (8 bits), or a JPEG file.
struct RawPixels {
    int width = 0;
    int height = 0;
    int colours = 0;
    bool jpeg = false;
    std::vector<std::uint8_t> bytes;
};

class RawSession {
public:
    RawSession();
    ~RawSession();

    // Reads the file's headers, for a development at half size or not (LibRaw
    // fixes the size while opening); throws CodecError(NotThisFormat) for a
    // file LibRaw does not know. Every decode starts with a fresh Open.
    void Open(std::span<const std::uint8_t> data, bool halfSize = false);
    // The size of the developed picture, not turned.
    int Width() const;
    int Height() const;
    // The clockwise turn (0, 90, 180, 270) that the camera's orientation asks for.
    int TurnDegrees() const;
    bool HasPreview(int wantedWidth, int wantedHeight) const;
    RawPixels Preview();
    // The sensor data developed with LibRaw's defaults, 8 bits, not turned.
    RawPixels Develop();

private:
    std::unique_ptr<LibRaw> raw_;
};

} // namespace codecs
