#pragma once
// An opened picture document as the catalogue's assets open one to look at a
// file: whether it could be opened, the format code of the decoder that
// opened it and its current page's header. The image sources install the
// factory that opens files.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <memory>

class Image {
public:
    virtual ~Image() = default;

    // The picture of the file; null when nothing can open the file.
    static std::unique_ptr<Image> ConstructFromFile(const CString& path, DWORD options);

    virtual bool CanOpen() const = 0;
    virtual int GetFormatId() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetBitDepth() const = 0;
    virtual int GetPageCount() const = 0;
    // The picture's rotation in degrees; false when it cannot be read.
    virtual bool GetOrientation(int* degrees) const = 0;
    // Marks the picture as the original kept of an edited file.
    virtual void MarkAsOriginal() = 0;
    virtual bool IsOriginal() const = 0;
    // The decoder's image-information flags.
    virtual DWORD GetInfoFlags() const = 0;
    virtual bool HasEmbeddedAudio() const = 0;
    // Writes the embedded audio block to the target file; true on success.
    virtual bool ExtractAudio(const CString& target) const = 0;
    virtual bool HasColorProfile() const = 0;
    // Hands the picture its development settings document.
    virtual void SetParameterXml(const CString& text) = 0;
};

using ImageFileFactory = std::unique_ptr<Image> (*)(const CString& path, DWORD options);
// Installed once at start-up, before the first picture is opened.
void SetImageFileFactory(ImageFileFactory factory) noexcept;
