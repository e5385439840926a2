#pragma once
// Single values of a picture's develop settings, read and patched in the
// settings text without parsing it, and the default brightness-and-contrast
// curve that a picture without settings starts from.

#include "platform/text/CString.h"

class DevelopSettingsText {
public:
    // A copy of text; empty for null.
    explicit DevelopSettingsText(const WCHAR* text = nullptr);

    const CString& GetText() const noexcept { return m_text; }

    // Replaces the value of each size element, or inserts a line of its own
    // before "</parameters>" when the element is missing; a text with neither
    // stays as it is.
    void SetCroppedRotatedSize(int width, int height);

    // Both values (0 for a missing one); true when both are non-zero.
    bool GetCroppedRotatedSize(int& width, int& height) const;

private:
    bool ReplaceValue(const WCHAR* openTag, int value);
    bool InsertValue(const WCHAR* openTag, int value);
    int ReadValue(const WCHAR* openTag) const;

    CString m_text;
};

// The text of "RAW Defaults/BrightnessContrastDefaultCurve.xml" in the data
// folder, a UTF-16LE file, without its byte-order mark; empty when the file
// is missing, empty or unreadable.
void LoadDefaultBrightnessContrastCurve(CString& text, const WCHAR* dataFolder);
