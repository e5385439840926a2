#pragma once
// What the user-interface code asks about the display and the user's
// language before it picks bitmaps and fonts.

#include "platform/types/WinTypes.h"

class QLocale;

// Bits per pixel of the primary screen: 0 without a screen, 15 reported as
// 16, anything above 24 as 24.
int GetScreenColorDepth();

// The font character set of the user's language, as fonts were chosen by
// the legacy code page of that language (0, the Western set, for the rest).
BYTE GetUserCharset();
BYTE CharsetForLocale(const QLocale& locale);
