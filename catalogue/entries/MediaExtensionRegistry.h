#pragma once
// The extensions of pictures, videos and audio, for device objects that do
// not say what they are and for picking videos out of a folder. Extensions
// are held as codes: up to four upper-case characters, the first in the
// lowest byte ("BMP" is 0x504D42).
//
// The registry is a fixed table that lives until the process ends, so a
// pointer to it stays valid on every thread; releasing it changes nothing.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <span>
#include <vector>

class CMediaExtensionRegistry {
public:
    std::span<const DWORD> Pictures() const noexcept;
    std::span<const DWORD> Videos() const noexcept;
    std::span<const DWORD> Audio() const noexcept;
};

const CMediaExtensionRegistry* GetMediaExtensionRegistry() noexcept;
// Kept for callers that pair it with GetMediaExtensionRegistry.
void ReleaseMediaExtensionRegistry() noexcept;

// 1 when the extension (with or without its dot) is in the list, else 0.
int IsPictureExtension(const CString& extension);
int IsVideoExtension(const CString& extension);
int IsAudioExtension(const CString& extension);
// ".ext" texts in lower case, in list order.
std::vector<CString> GetPictureExtensions();
std::vector<CString> GetVideoExtensions();
std::vector<CString> GetAudioExtensions();

// One leading dot is dropped when it is the only dot; texts of 2 to 4
// characters give their code, any other length 1, which no list holds.
DWORD ExtensionToCode(const CString& extension);
CString CodeToExtension(DWORD code);
