#include "imaging/opencl/OpenCLEntryPoints.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The table is process-wide and never unloaded, so each case runs in a child
// process of its own, starting from an empty table.

bool TableIsEmpty()
{
    bool empty = true;
#define OPENCL_ENTRY_POINT(name) empty = empty && OpenCL().name == nullptr;
#include "imaging/opencl/OpenCLEntryPointList.inc"
#undef OPENCL_ENTRY_POINT
    return empty;
}

void MissingModuleLeavesTableEmpty()
{
    const bool ok = LoadOpenCLEntryPoints(u"libKorvaneNoSuchDriver.so.1") == -1 && TableIsEmpty()
                    && LoadOpenCLEntryPoints(u"") == -1 && LoadOpenCLEntryPoints(u"lib\u00e9.so") == -1;
    std::exit(ok ? 0 : 1);
}

void LoadsOnceAndCountsPlatforms()
{
    if (LoadOpenCLEntryPoints(kOpenCLModuleName) != 0)
        std::exit(2);
    const auto first = OpenCL().clGetPlatformIDs;
    if (!first || LoadOpenCLEntryPoints(kOpenCLModuleName) != 0 || OpenCL().clGetPlatformIDs != first)
        std::exit(1);
    cl_uint count = 0;
    const cl_int status = OpenCL().clGetPlatformIDs(0, nullptr, &count);
    // With no installed driver the loader answers CL_PLATFORM_NOT_FOUND_KHR.
    std::exit(status == CL_SUCCESS ? (count > 0 ? 0 : 1) : 3);
}

TEST(OpenCLEntryPoints, MissingModuleLeavesTableEmpty)
{
    EXPECT_EXIT(MissingModuleLeavesTableEmpty(), testing::ExitedWithCode(0), "");
}

TEST(OpenCLEntryPoints, LoadsOnceAndCountsPlatformsWhenADriverIsInstalled)
{
    EXPECT_EXIT(LoadsOnceAndCountsPlatforms(), testing::ExitedWithCode(0), "")
        << "exit 2: no loader library, 3: no platform";
}

} // namespace
