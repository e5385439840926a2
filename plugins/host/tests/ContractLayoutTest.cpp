#include "plugins/host/contract/AplContract.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" uint32_t ContractAsCHostRecordSize(void);

namespace {

// The compile-time checks fix each offset; these check that C and C++ agree and
// that the values a module writes land where the host reads them.
TEST(ContractLayout, CAndCppSeeTheSameHostRecord)
{
    EXPECT_EQ(ContractAsCHostRecordSize(), sizeof(APL_HostRecord));
}

TEST(ContractLayout, FieldsLandAtTheirBytes)
{
    struct Case { const char* name; size_t size; };
    const Case sizes[] = {
        {"host record core", APL_HOST_RECORD_CORE_SIZE}, {"info", sizeof(APL_PlugInInfo)},
        {"pane info", sizeof(APL_PaneInfo)}, {"decoder format", sizeof(IDP_FormatInfo)},
        {"host format copy", sizeof(IDP_FormatInfoS)}, {"source", sizeof(IDP_Source)},
        {"image info", sizeof(IDP_ImageInfo)}, {"page info", sizeof(IDP_PageInfo)},
        {"decode params", sizeof(IDP_DecodeParams)}, {"decode result", sizeof(IDP_DecodeResult)},
        {"start", sizeof(IDP_StartInfo)}, {"step", sizeof(IDP_Step)},
        {"profile request", sizeof(IDP_ProfileRequest)}, {"view", sizeof(IDP_ViewRecord)},
        {"encoder format", sizeof(IEP_FormatInfo)}, {"target", sizeof(IEP_Target)},
        {"buffer target", sizeof(IEP_BufferTarget)}, {"page", sizeof(IEP_Page)},
        {"progress", sizeof(IEP_Progress)}, {"jpeg settings", sizeof(IEP_JpegSettings)},
        {"open", sizeof(AMP_Open)}, {"archive info", sizeof(AMP_ArchiveInfo)},
        {"member", sizeof(AMP_FileInfo)}, {"output", sizeof(AMP_Output)}, {"astep", sizeof(AMP_Step)},
        {"create", sizeof(AMP_Create)}, {"add", sizeof(AMP_Add)}, {"delete", sizeof(AMP_Delete)},
        {"rename", sizeof(AMP_Rename)}};
    const size_t expected[] = {84, 64, 72, 88, 104, 48, 40, 80, 64, 48, 1060, 48, 24, 24, 68, 16, 32, 112,
                               16, 36, 32, 24, 368, 40, 8, 40, 40, 16, 32};
    ASSERT_EQ(std::size(sizes), std::size(expected));
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(sizes[i].size, expected[i]) << sizes[i].name;

    unsigned char bytes[sizeof(APL_HostRecord)] = {};
    APL_HostRecord record;
    std::memset(&record, 0, sizeof record);
    record.callbackMarker = APL_CALLBACK_MARKER;
    record.quiet = 1;
    std::memcpy(bytes, &record, sizeof record);
    uint32_t marker = 0;
    std::memcpy(&marker, bytes + 60, 4);
    EXPECT_EQ(marker, 0xADDEEFBEu);
    EXPECT_EQ(bytes[86], 1);
}

TEST(ContractLayout, FormatIdsAreCharactersInMemoryOrder)
{
    const uint32_t jpg = APL_FORMAT_ID('J', 'P', 'G', 0);
    EXPECT_EQ(std::memcmp(&jpg, "JPG\0", 4), 0);
    const uint32_t tiff = APL_FORMAT_ID('T', 'I', 'F', 'F');
    EXPECT_EQ(std::memcmp(&tiff, "TIFF", 4), 0);
}

} // namespace
