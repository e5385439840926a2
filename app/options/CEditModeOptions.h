#pragma once
// Edit mode: its icons, 16-bit saving of its own files, the folders of
// filter plug-ins in search order and the choice of graphics adapter. Saved
// only when asked to, never when the container closes.

#include "app/options/COptionsTemplate.h"

class CEditModeOptions : public COptionsTemplate {
public:
    enum Field : std::size_t { ShowEditModeIcons, SaveQELCFilesAs16Bits, PSPluginPaths, UsePrimaryGPU, FieldCount };

    explicit CEditModeOptions(std::u16string keyPath);

    bool SavesWhenClosed() const override { return false; }

    // The folder our own and the user's filter plug-ins are looked for in first.
    static std::u16string GetDefaultPluginFolder();
};
