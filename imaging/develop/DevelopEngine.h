#pragma once
// The development settings of a picture as the catalogue's assets need them:
// whether a settings document crops or rotates, and the size of the picture
// it develops. The develop engine installs itself at start-up.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <memory>

// A reader of one development settings document.
class CDevelopParams {
public:
    virtual ~CDevelopParams() = default;

    // Reads a document over the values read so far; false for a text that
    // is no settings document.
    virtual bool Parse(const CString& text) = 0;
    virtual bool IsCropOn() const = 0;
    virtual bool IsRotateOn() const = 0;
};

class CDevelopProcessor {
public:
    virtual ~CDevelopProcessor() = default;

    // A new reader with every value at its default.
    virtual std::unique_ptr<CDevelopParams> CreateParams() const = 0;
    // The size of the developed picture for the settings and a source size.
    virtual SIZE GetOutputSize(const CDevelopParams& params, SIZE source) const = 0;
};

// Null until the develop engine is installed.
const CDevelopProcessor* GetDevelopProcessor() noexcept;
void SetDevelopProcessor(const CDevelopProcessor* processor) noexcept;
