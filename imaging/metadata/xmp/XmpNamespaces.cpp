#include "imaging/metadata/xmp/XmpNamespaces.h"

#include "imaging/metadata/xmp/XmpError.h"

#include <exempi/xmp.h>

#include <mutex>

namespace metadata {
namespace {

std::mutex g_lock;
bool g_started = false;

void Register(const char* uri, const char* prefix)
{
    XmpStringPtr registered = xmp_string_new();
    const bool ok = xmp_register_namespace(uri, prefix, registered);
    xmp_string_free(registered);
    if (!ok)
        throw XmpError(std::string("cannot register the XMP namespace ") + prefix, xmp_get_error());
}

} // namespace

void RegisterQelXmpNamespaces()
{
    std::lock_guard lock(g_lock);
    if (g_started)
        return;
    if (!xmp_init())
        throw XmpError("cannot start the XMP toolkit", xmp_get_error());
    Register(xmp::kNsVantix, "vantix");
    Register(xmp::kNsVantixMp, "vantixmp");
    g_started = true;
}

void TerminateXmpToolkit()
{
    std::lock_guard lock(g_lock);
    if (!g_started)
        return;
    xmp_terminate();
    g_started = false;
}

} // namespace metadata
