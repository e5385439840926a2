#pragma once
// Develop mode: automatic saving of develop settings and the generation of
// RIPs. Saved only when asked to, never when the container closes.

#include "app/options/COptionsTemplate.h"

class CDevelopModeOptions : public COptionsTemplate {
public:
    enum Field : std::size_t { AutoSaveDevelopSettings, AlwaysGenerateRIPs, FieldCount };

    explicit CDevelopModeOptions(std::u16string keyPath);

    bool SavesWhenClosed() const override { return false; }
};
