#pragma once
// What the colour code asks of the colour-management settings: the profiles,
// intent, engine and switches, and their loading, saving and resetting.

#include <string>

class IColorManagementOptions {
public:
    virtual ~IColorManagementOptions() = default;
    virtual void Load() = 0;
    // False when the settings did not reach the store.
    virtual bool Save() = 0;
    // Resets and saves at once.
    virtual void SetDefaults() = 0;
    virtual void SetInputProfile(const std::u16string& path) = 0;
    virtual void SetProofProfile(const std::u16string& path) = 0;
    virtual void SetEngine(int engine) = 0;
    virtual void SetProofIntent(int intent) = 0;
    virtual void SetEnabled(int enabled) = 0;
    virtual void SetProof(int proof) = 0;
    virtual void SetEnabledPreview(int enabled) = 0;
    virtual std::u16string GetInputProfile() const = 0;
    virtual std::u16string GetProofProfile() const = 0;
    virtual int GetEngine() const = 0;
    virtual int GetProofIntent() const = 0;
    virtual int IsEnabled() const = 0;
    virtual int IsProof() const = 0;
    // 1 only when colour management and its previews are both on.
    virtual int IsPreviewEnabled() const = 0;
    // The preview switch as stored, whatever the main switch says.
    virtual int GetEnabledPreview() const = 0;
};
