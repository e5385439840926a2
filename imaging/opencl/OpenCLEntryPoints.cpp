#include "imaging/opencl/OpenCLEntryPoints.h"

#include <dlfcn.h>

#include <string>

namespace {

void* g_module = nullptr;
OpenCLEntryPoints g_table;

std::string ModuleFileName(const char16_t* name)
{
    // Module names are plain ASCII file names; anything else cannot name one.
    std::string out;
    for (; name && *name; ++name) {
        if (*name > 0x7F)
            return {};
        out.push_back(static_cast<char>(*name));
    }
    return out;
}

void Bind(void* module, OpenCLEntryPoints& table)
{
#define OPENCL_ENTRY_POINT(name) table.name = reinterpret_cast<decltype(table.name)>(::dlsym(module, #name));
#include "imaging/opencl/OpenCLEntryPointList.inc"
#undef OPENCL_ENTRY_POINT
}

} // namespace

int LoadOpenCLEntryPoints(const char16_t* moduleName)
{
    if (g_module)
        return 0;
    const std::string file = ModuleFileName(moduleName);
    if (file.empty())
        return -1;
    // The driver stays loaded until the process ends: unloading it at exit
    // would race the driver's own exit handlers and any late OpenCL release.
    g_module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!g_module)
        return -1;
    Bind(g_module, g_table);
    return 0;
}

const OpenCLEntryPoints& OpenCL()
{
    return g_table;
}
