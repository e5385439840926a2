#pragma once
// What the acquire wizard used last: the source, renaming, rotation and
// deletion switches, the encoder and the size of its thumbnails.

#include "app/options/COptionsTemplate.h"

class CAcquireOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        AcquireDeviceType,
        AcquireMSDDrive,
        AcquireWIADeviceID,
        AcquireTWAINSource,
        AcquireDCName,
        AcquireRenameFiles,
        AcquireNameTemplate,
        AcquireAutoRotate,
        AcquireDeleteFiles,
        AcquireImageEncodeFormatID,
        AcquireBrowseImages,
        AcquireThumbSizeWidth,
        AcquireThumbSizeHeight,
        FieldCount
    };

    explicit CAcquireOptions(std::u16string keyPath);
};
