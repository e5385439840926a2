#include "plugins/modules/codecs/jpeg/JpegErrors.h"

#include <jerror.h>

namespace codecs {

namespace {

JpegErrors& ErrorsOf(j_common_ptr object)
{
    // The manager is the first member, so its address is the record's.
    return *reinterpret_cast<JpegErrors*>(object->err);
}

[[noreturn]] void ExitWith(j_common_ptr object, CodecStatus status)
{
    JpegErrors& errors = ErrorsOf(object);
    errors.status = status;
    std::longjmp(errors.jump, 1);
}

[[noreturn]] void OnError(j_common_ptr object)
{
    const int code = object->err->msg_code;
    ExitWith(object, code == JERR_OUT_OF_MEMORY ? CodecStatus::OutOfMemory
                     : code == JERR_INPUT_EMPTY ? CodecStatus::Truncated
                                                : CodecStatus::Corrupt);
}

void OnMessage(j_common_ptr object, int level)
{
    if (level == -1 && object->err->msg_code == JWRN_JPEG_EOF)
        ExitWith(object, CodecStatus::Truncated);
}

void Silent(j_common_ptr) {}

} // namespace

void JpegErrors::Attach(jpeg_common_struct* object)
{
    object->err = jpeg_std_error(&manager);
    manager.error_exit = OnError;
    manager.emit_message = OnMessage;
    manager.output_message = Silent;
}

} // namespace codecs
