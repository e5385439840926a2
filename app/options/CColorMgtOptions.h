#pragma once
// Colour management: on or off, previews too, the input and proofing
// profiles, the proofing intent and the engine.

#include "app/options/COptionsTemplate.h"

class CColorMgtOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ColorMgtInputProfile,
        ColorMgtProofProfile,
        ColorMgtProofIntent,
        ColorMgtEnabled,
        ColorMgtProof,
        ColorMgtEnabledPreview,
        ColorMgtColorManagementEngine,
        FieldCount
    };

    explicit CColorMgtOptions(std::u16string keyPath);
};
