#pragma once
// Date-time columns (a Julian day and milliseconds) as catalogue timestamps
// (FILETIME ticks) and back. The empty column value is the empty timestamp.

#include "catalogue/records/DBTimestamp.h"
#include "platform/xbase/DateTime.h"

CDBTimestamp ToTimestamp(xb::DateTime value) noexcept;
xb::DateTime ToDateTime(const CDBTimestamp& value) noexcept;
