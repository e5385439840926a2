#pragma once
// The result codes that starting and signalling processes report, from the
// errno values behind them.

#include "platform/types/WinTypes.h"

namespace proc::detail {

DWORD ErrorFromErrno(int error);

} // namespace proc::detail
