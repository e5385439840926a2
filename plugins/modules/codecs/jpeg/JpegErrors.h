#pragma once
// libjpeg reports errors through a callback that must not return. Ours jumps
// back to the setjmp of the call in progress, which then throws CodecError;
// C++ exceptions never unwind through the library's C frames. A premature
// end of the data (only a warning to libjpeg, which would pad the rest of
// the picture with grey) counts as a truncated file.

#include "plugins/modules/codecs/CodecError.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace codecs {

struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    CodecStatus status = CodecStatus::Corrupt;

    // Installs the handlers on a compress or decompress object.
    void Attach(jpeg_common_struct* object);
};

// Starts every function that calls into libjpeg with a compress or decompress
// object `context` holding JpegErrors `errors`.
#define JPEG_CALL(context)                    \
    if (setjmp((context).errors.jump) != 0) \
    throw CodecError((context).errors.status)

} // namespace codecs
