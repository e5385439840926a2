#pragma once
// Counts, file sizes and typed numbers in the user's regional format. These
// texts are for people only: numbers written into files never pass here.

#include "core/format/ResourceStrings.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

// Decimal digits with the user's thousands separators, no decimals. Negative
// counts are not counts and give "0".
CString FormatCountGrouped(int count);
CString FormatNumberGrouped(LONGLONG count);

// Below 1000 whole bytes; then KB, MB or GB with one decimal, switching unit
// at 1 024 000 and 1 048 576 000 bytes so that no text shows more than four
// digits before the point. The number, a space and the unit (the strings
// IDS_SIZE_BYTES, _KB, _MB and _GB); no space when the module has no unit text.
CString FormatFileSize(const ResourceStrings& strings, LONGLONG size);

// A number typed with the user's decimal separator; the first such separator
// in text is turned into "." in place. 0 when text holds no number.
float ParseLocaleFloat(WCHAR* text);
