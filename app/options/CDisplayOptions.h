#pragma once
// Display: dithering, gamma, resampling, animation, the backup reminder
// and the use of the embedded previews of raw files. The gamma is kept as
// text in the C locale's notation.

#include "app/options/COptionsTemplate.h"

class CDisplayOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        Dither8,
        Dither16,
        Dither8PV,
        Dither16PV,
        Dither8TN,
        Dither16TN,
        UseGamma,
        GammaVal,
        ViewingResampleLevel,
        UseImageAnimation,
        ShowBackupReminder,
        BackupTimeInterval,
        UseRAWEmbeddedPreview,
        FieldCount
    };

    explicit CDisplayOptions(std::u16string keyPath);
};
