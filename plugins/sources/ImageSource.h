#pragma once
// What a decoder is given to open: a picture's bytes with its name. The picture
// document's sources (files mapped or read, archive members, streams) implement it.

#include "plugins/host/contract/AplDecoder.h"

#include <string>

namespace plugins {

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // The full path of the picture file (UTF-8); empty for bytes without a file.
    virtual std::string Path() const = 0;
    // The record that describes the bytes; its name field is filled by the host.
    virtual IDP_Source Record() const = 0;
};

} // namespace plugins
