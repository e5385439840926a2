#include "plugins/modules/codecs/CodecError.h"

namespace codecs {

const char* CodecError::what() const noexcept
{
    switch (status_) {
    case CodecStatus::NotThisFormat: return "The file is not in this format.";
    case CodecStatus::Truncated: return "The file ends before the picture does.";
    case CodecStatus::Corrupt: return "The file is damaged.";
    case CodecStatus::Unsupported: return "This variant of the format is not supported.";
    case CodecStatus::BadRequest: return "The picture cannot be delivered as asked.";
    case CodecStatus::OutOfMemory: return "There is not enough memory for the picture.";
    case CodecStatus::Cancelled: return "Cancelled.";
    case CodecStatus::WriteFailed: return "The file could not be written.";
    }
    return "Unknown failure.";
}

} // namespace codecs
