#pragma once
// Colour management: on or off, previews too, the input and proofing
// profiles, the proofing intent and the engine.

#include "app/options/COptionsTemplate.h"
#include "app/options/IColorManagementOptions.h"

class CColorMgtOptions : public COptionsTemplate, public IColorManagementOptions {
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

    void Load() override { COptionsTemplate::Load(); }
    bool Save() override { return COptionsTemplate::Save(); }
    void SetDefaults() override;
    void SetInputProfile(const std::u16string& path) override { SetValue(ColorMgtInputProfile, path); }
    void SetProofProfile(const std::u16string& path) override { SetValue(ColorMgtProofProfile, path); }
    void SetEngine(int engine) override { SetValue(ColorMgtColorManagementEngine, engine); }
    void SetProofIntent(int intent) override { SetValue(ColorMgtProofIntent, intent); }
    void SetEnabled(int enabled) override { SetValue(ColorMgtEnabled, enabled); }
    void SetProof(int proof) override { SetValue(ColorMgtProof, proof); }
    void SetEnabledPreview(int enabled) override { SetValue(ColorMgtEnabledPreview, enabled); }
    std::u16string GetInputProfile() const override { return Text(ColorMgtInputProfile); }
    std::u16string GetProofProfile() const override { return Text(ColorMgtProofProfile); }
    int GetEngine() const override { return Int(ColorMgtColorManagementEngine); }
    int GetProofIntent() const override { return Int(ColorMgtProofIntent); }
    int IsEnabled() const override { return Int(ColorMgtEnabled); }
    int IsProof() const override { return Int(ColorMgtProof); }
    int IsPreviewEnabled() const override { return Int(ColorMgtEnabled) != 0 && Int(ColorMgtEnabledPreview) != 0; }
    int GetEnabledPreview() const override { return Int(ColorMgtEnabledPreview); }
};
