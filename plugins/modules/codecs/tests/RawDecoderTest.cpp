// A DNG written here from a real photograph through a colour filter, decoded
// by us and by LibRaw's dcraw_emu with the same settings; its preview-less
// file develops the sensor data; plain TIFF files are not taken for raw.

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/raw/RawDecoder.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/codecs/tests/TestDng.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace codecs {
namespace {

namespace fs = std::filesystem;
using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromTool;

class RawDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto photographs = testsupport::Photographs();
        ASSERT_FALSE(photographs.empty());
        const auto rgb = ReferenceFromTool({"djpeg", "-scale", "1/8", "-pnm", photographs.front().string()});
        ASSERT_TRUE(rgb);
        dngFile_ = folder_ / "sensor.dng";
        dng_ = testing::WriteDng(dngFile_, *rgb);
        ASSERT_FALSE(dng_.empty());
    }
    // dcraw_emu's development of the DNG (8 bits, not turned), optionally at half size.
    std::optional<testing::Reference> Developed(bool half)
    {
        std::vector<std::string> args = {"dcraw_emu", "-t", "0"};
        if (half)
            args.push_back("-h");
        const fs::path output = folder_ / (half ? "half.ppm" : "full.ppm");
        args.insert(args.end(), {"-Z", output.string(), dngFile_.string()});
        if (!testsupport::RunProgram(args))
            return std::nullopt;
        return ReferenceFromTool({"cat", output.string()});
    }

    TempDir temporary_;
    const fs::path folder_ = temporary_.Path();
    fs::path dngFile_;
    std::vector<std::uint8_t> dng_;
};

TEST_F(RawDecoderTest, DevelopsTheSensorDataAsDcrawEmuDoes)
{
    EXPECT_TRUE(IsDng(dng_));
    RawDecoder decoder(dng_);
    const PageFacts facts = decoder.Page(0);
    const DecodedPage full = decoder.Decode({});
    EXPECT_FALSE(full.fromEmbeddedPreview);
    const auto reference = Developed(false);
    ASSERT_TRUE(reference);
    EXPECT_EQ(LargestDifference(full.dib, *reference), 0);

    DecodeRequest half;
    half.wantedWidth = facts.width / 2;
    half.wantedHeight = facts.height / 2;
    const DecodedPage reduced = decoder.Decode(half);
    const auto halfReference = Developed(true);
    ASSERT_TRUE(halfReference);
    EXPECT_EQ(LargestDifference(reduced.dib, *halfReference), 0);

    // Without a preview in the file, a preview request develops the data.
    half.embeddedPreviewAllowed = true;
    EXPECT_FALSE(decoder.Decode(half).fromEmbeddedPreview);
}

// A camera held upright: the pixels come as the sensor holds them, with the
// page's size as delivered and the turn for the host to make.
TEST_F(RawDecoderTest, TurnedCamerasLeaveTheTurnToTheHost)
{
    const auto rgb = ReferenceFromTool({"djpeg", "-scale", "1/8", "-pnm", testsupport::Photographs().front().string()});
    ASSERT_TRUE(rgb);
    const auto turned = testing::WriteDng(folder_ / "turned.dng", *rgb, 6);
    RawDecoder decoder(turned);
    EXPECT_EQ(decoder.TurnDegrees(), 90);
    const DecodedPage page = decoder.Decode({});
    EXPECT_EQ(page.dib.Width(), decoder.Page(0).width);
    EXPECT_EQ(page.dib.Height(), decoder.Page(0).height);
    EXPECT_GT(page.dib.Width(), page.dib.Height()); // landscape as stored
    EXPECT_EQ(RawDecoder(dng_).TurnDegrees(), 0);
}

TEST_F(RawDecoderTest, MakersAreToldByTheirSignaturesAndMakeTags)
{
    const fs::path tiff = folder_ / "maker.tif";
    const fs::path ppm = folder_ / "tiny.ppm";
    std::ofstream(ppm, std::ios::binary) << "P6 4 4 255\n" << std::string(48, '\x40');
    ASSERT_TRUE(testsupport::RunProgram({"ppm2tiff", ppm.string(), tiff.string()}));
    const struct {
        const char* make;
        RawMaker maker;
    } tagged[] = {{"NIKON CORPORATION", RawMaker::Nikon}, {"SONY", RawMaker::Sony},
                  {"PENTAX Corporation", RawMaker::Pentax}, {"SAMSUNG", RawMaker::Samsung},
                  {"Canon", RawMaker::Canon}, {"Hasselblad", RawMaker::Other}};
    for (const auto& [make, maker] : tagged) {
        SCOPED_TRACE(make);
        ASSERT_TRUE(testsupport::RunProgram({"tiffset", "-s", "271", make, tiff.string()}));
        EXPECT_EQ(RawMakerOf(ReadFile(tiff)), maker);
    }
    const struct {
        std::string bytes;
        RawMaker maker;
    } signed_[] = {{std::string("FUJIFILMCCD-RAW ", 16), RawMaker::Fujifilm},
                   {std::string("IIRO\x08\0\0\0", 8), RawMaker::Olympus},
                   {std::string("IIU\0\x08\0\0\0", 8), RawMaker::Panasonic},
                   {std::string("\0\0\0\x18" "ftypcrx ", 12), RawMaker::Canon}};
    for (const auto& [bytes, maker] : signed_)
        EXPECT_EQ(RawMakerOf(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), maker);
}

TEST_F(RawDecoderTest, PlainTiffAndJpegAreNotRaw)
{
    const fs::path ppm = folder_ / "plain.ppm", tiff = folder_ / "plain.tif";
    ASSERT_TRUE(testsupport::RunProgram(
        {"djpeg", "-scale", "1/8", "-outfile", ppm.string(), testsupport::Photographs().front().string()}));
    ASSERT_TRUE(testsupport::RunProgram({"ppm2tiff", ppm.string(), tiff.string()}));
    const auto plain = ReadFile(tiff);
    EXPECT_FALSE(IsDng(plain));
    try {
        RawDecoder decoder(plain);
        FAIL() << "a plain TIFF opened as raw";
    } catch (const CodecError& error) {
        EXPECT_EQ(error.Status(), CodecStatus::NotThisFormat);
    }
    EXPECT_FALSE(MayBeRaw(ReadFile(testsupport::Photographs().front())));
}

} // namespace
} // namespace codecs
