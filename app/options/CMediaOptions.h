#pragma once
// How audio and video items open: in the program, or (exactly 1) with the
// player the system associates with the file.

#include "app/options/COptionsTemplate.h"

class CMediaOptions : public COptionsTemplate {
public:
    enum Field : std::size_t { OpenMediaWithDefaultPlayer, FieldCount };

    explicit CMediaOptions(std::u16string keyPath);

    bool OpensWithDefaultPlayer() const { return Int(OpenMediaWithDefaultPlayer) == 1; }
};
