#pragma once
// Closes a handle at the end of a test, also when an assertion leaves early.

#include "platform/types/Handle.h"

#include <memory>

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using ScopedHandle = std::unique_ptr<KernelObject, HandleCloser>;
