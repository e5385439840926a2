#pragma once
// Texts and dates on the system clipboard. A date goes there twice: as text
// in the user's format for other programs, and in the private format
// "VantixSYSTEMTIME" (the 16 bytes of a SYSTEMTIME) so that pasting it back
// into our programs loses nothing. All of these need the application object
// and belong on the window thread; without an application they fail.

#include "platform/types/WinTypes.h"

#include <QString>

// The clipboard's MIME type for the private date format.
QString DateClipboardMimeType();

bool CopyTextToClipboard(const WCHAR* text);

// The date, one space and the time in the user's patterns, and the private
// format. Returns 1 (0 without an application).
int CopyDateToClipboard(const SYSTEMTIME& time);

// The private format when the clipboard holds it, otherwise its text read as
// a date (and time) in the user's format. The output is cleared first and
// stays cleared for text that is no date. True for years 1701 to 2399 with a
// month of at most 12 and a day of at most 31 (a private value may carry
// month 0, meaning "no month").
bool PasteDateFromClipboard(SYSTEMTIME& time);
