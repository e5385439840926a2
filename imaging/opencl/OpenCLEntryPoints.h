#pragma once
// OpenCL is never linked: the driver loader is opened at run time and its
// functions reached through one process-wide table. A slot stays null when the
// driver lacks that function, so every user checks its slot before calling.

#define CL_TARGET_OPENCL_VERSION 110
#include <CL/cl.h>

#define OPENCL_ENTRY_POINT(name) decltype(&::name) name = nullptr;
struct OpenCLEntryPoints {
#include "imaging/opencl/OpenCLEntryPointList.inc"
};
#undef OPENCL_ENTRY_POINT

// The loader library of this system.
inline constexpr char16_t kOpenCLModuleName[] = u"libOpenCL.so.1";

// 0 when the module is loaded (now or before) and the table filled; -1 when
// the module cannot be loaded, leaving the table empty. Called once during
// start-up before any OpenCL work; not safe to call from two threads at once.
int LoadOpenCLEntryPoints(const char16_t* moduleName);

// The table; all null until LoadOpenCLEntryPoints succeeds.
const OpenCLEntryPoints& OpenCL();
