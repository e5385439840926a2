#include "plugins/host/EncoderMetadataSupport.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

using plugintest::PlugInTestFolder;

class EncoderMetadata : public PlugInTestFolder {};

TEST_F(EncoderMetadata, TheFilesEncoderAnswersPerKind)
{
    m_appInfo.roles.rawDecoder = "fixtiff.apl";
    Install("fixtiff");
    Install("fixcr2");
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    plugins::EncoderMetadataSupport support(*manager, lookups);
    const std::string picture = m_program + "/picture.tif";
    std::ofstream(picture) << "picture";

    int exif = 7, iptc = 7, xmp = 7;
    bool special = false;
    EXPECT_EQ(support.GetEncoderMetadataSupport(picture, false, exif, iptc, xmp, &special, true), 1);
    EXPECT_EQ(exif, 1);
    EXPECT_EQ(iptc, 0);
    EXPECT_EQ(xmp, 0);
    EXPECT_TRUE(special);
    EXPECT_FALSE(support.EncoderLacksExifAndIptc(picture, &special));

    // Without a natively-supported list the answers stay as the caller had them.
    exif = iptc = xmp = 7;
    EXPECT_EQ(support.GetEncoderMetadataSupport(picture, true, exif, iptc, xmp, &special, false), 1);
    EXPECT_EQ(exif + iptc + xmp, 21);

    EXPECT_EQ(support.GetEncoderMetadataSupport(m_program + "/picture.xyz", false, exif, iptc, xmp, &special, false), 0);
    EXPECT_EQ(support.GetEncoderMetadataSupport(m_program + "/absent.tif", false, exif, iptc, xmp, &special, true), 0);

    // A file that one of our writers holds fails the write test.
    const int holder = ::open(picture.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(support.GetEncoderMetadataSupport(picture, false, exif, iptc, xmp, &special, true), 0);
    ::close(holder);
    EXPECT_EQ(support.GetEncoderMetadataSupport(picture, false, exif, iptc, xmp, &special, true), 1);
}

} // namespace
