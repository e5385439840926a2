#include "plugins/host/AM_PlugIn.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"

#include <gtest/gtest.h>

namespace {

using plugins::PlugInKind;

// The typed wrappers name entries by position; each position must hold its name.
TEST(EntryTable, WrapperPositionsHoldTheirNames)
{
    struct Case { const PlugInKind& kind; int index; const char* suffix; };
    const Case cases[] = {
        {plugins::DecoderKind(), plugins::ID_PlugIn::kOpenImage, "OpenImage"},
        {plugins::DecoderKind(), plugins::ID_PlugIn::kPageDecodeStop, "PageDecodeStop"},
        {plugins::DecoderKind(), plugins::ID_PlugIn::kGetColorProfileW, "GetColorProfileW"},
        {plugins::DecoderKind(), plugins::ID_PlugIn::kGetSupportedMetadata, "GetSupportedMetadata"},
        {plugins::DecoderKind(), plugins::ID_PlugIn::kPreTranslateMessage, "PreTranslateMessage"},
        {plugins::EncoderKind(), plugins::IE_PlugIn::kGetDefaultEncodeParams, "GetDefaultEncodeParams"},
        {plugins::EncoderKind(), plugins::IE_PlugIn::kGetNativelySupportedMetadata, "GetNativelySupportedMetadata"},
        {plugins::EncoderKind(), plugins::IE_PlugIn::kSetEncodingInfo, "SetEncodingInfo"},
        {plugins::ArchiveKind(), plugins::AM_PlugIn::kOpenArchive, "OpenArchive"},
        {plugins::ArchiveKind(), plugins::AM_PlugIn::kGetDefaultAddParams, "GetDefaultAddParams"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind.EntryIndex(c.suffix), c.index) << c.kind.cacheKey << "_" << c.suffix;
    // Every kind has Init, Free and GetPlugInInfo first.
    for (const PlugInKind* kind : plugins::RegistrationOrder()) {
        EXPECT_EQ(kind->EntryIndex("Init"), 0);
        EXPECT_EQ(kind->EntryIndex("Free"), 1);
        EXPECT_EQ(kind->EntryIndex("GetPlugInInfo"), 2);
    }
    EXPECT_EQ(plugins::DecoderKind().entries.size(), 29u);
    EXPECT_EQ(plugins::EncoderKind().entries.size(), 27u);
    EXPECT_EQ(plugins::ArchiveKind().entries.size(), 20u);
    EXPECT_EQ(plugins::CameraKind().entries.size(), 20u);
    EXPECT_EQ(plugins::CommandKind().entries.size(), 7u);
    EXPECT_EQ(plugins::PaneKind().entries.size(), 8u);
}

} // namespace
