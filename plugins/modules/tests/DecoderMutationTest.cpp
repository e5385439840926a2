// Small real pictures of every format, mutated a bounded number of times
// (bytes changed, runs overwritten, cuts), decoded through the module entries.
// Run under the address sanitizer this finds reads outside the data and
// use of freed memory; in every build a damaged file must end in a failure
// code or a picture, never a crash or a hang.

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/tests/LoadedModule.h"
#include "plugins/modules/tests/SeedPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

namespace modules {
namespace {

constexpr int MutationsPerSeed = 300;

std::vector<std::uint8_t> Mutated(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
    switch (random() % 4) {
    case 0: // a few bytes changed anywhere
        for (int i = 1 + int(random() % 8); i > 0; --i)
            bytes[position(random)] = std::uint8_t(random());
        break;
    case 1: // a run of 0xFF or zeros, as damaged media leave
    {
        const std::size_t at = position(random);
        const std::size_t length = std::min<std::size_t>(bytes.size() - at, 1 + random() % 64);
        std::fill_n(bytes.begin() + std::ptrdiff_t(at), length, random() % 2 ? 0xFF : 0x00);
        break;
    }
    case 2: // cut short
        bytes.resize(1 + position(random));
        break;
    default: // a header byte changed: sizes, counts and offsets live there
        bytes[std::min<std::size_t>(bytes.size() - 1, random() % 256)] ^= std::uint8_t(1u << (random() % 8));
        break;
    }
    return bytes;
}

struct Module {
    testing::LoadedModule module;
    IDP_OpenImageW_t open;
    IDP_GetImageInfo_t imageInfo;
    IDP_GetPageInfo_t pageInfo;
    IDP_PageDecode_t decode;
    IDP_CloseImage_t close;

    explicit Module(const char* file)
        : module(file), open(module.Get<IDP_OpenImageW_t>("IDP_OpenImageW")),
          imageInfo(module.Get<IDP_GetImageInfo_t>("IDP_GetImageInfo")),
          pageInfo(module.Get<IDP_GetPageInfo_t>("IDP_GetPageInfo")),
          decode(module.Get<IDP_PageDecode_t>("IDP_PageDecode")), close(module.Get<IDP_CloseImage_t>("IDP_CloseImage"))
    {
    }

    // Every call answers 0 or a negative code; every page that decodes has the
    // size its page record gave. Answers whether the module took the file.
    bool DecodeEverything(const std::vector<std::uint8_t>& bytes)
    {
        IDP_Source source{};
        source.data = bytes.data();
        source.size = std::uint32_t(bytes.size());
        void* image = nullptr;
        if (open(&source, &image) != APL_OK)
            return false;
        IDP_ImageInfo info{};
        if (imageInfo(image, &info) == APL_OK)
            for (std::int32_t page = 0; page < std::min(info.pageCount, 4); ++page)
                DecodePage(image, page);
        close(image);
        return true;
    }

    void DecodePage(void* image, std::int32_t page)
    {
        IDP_PageInfo facts{};
        if (pageInfo(image, page, &facts) != APL_OK)
            return;
        std::free(facts.kinds);
        for (int mode : {IDP_MODE_NORMAL, IDP_MODE_EMBEDDED_THUMBNAIL}) {
            IDP_DecodeParams params{};
            params.page = page;
            params.mode = mode;
            params.options = IDP_OPTION_KEEP_ALPHA;
            params.wantedWidth = mode == IDP_MODE_NORMAL ? 0 : facts.width / 4;
            params.wantedHeight = mode == IDP_MODE_NORMAL ? 0 : facts.height / 4;
            IDP_DecodeResult result{};
            const std::int32_t answer = decode(image, &params, &result);
            EXPECT_LE(answer, 0);
            if (answer == APL_OK) {
                APL_BitmapInfoHeader header;
                std::memcpy(&header, result.dib, sizeof header);
                if (mode == IDP_MODE_NORMAL) {
                    EXPECT_EQ(header.width, facts.width);
                }
            } else {
                EXPECT_EQ(result.dib, nullptr);
            }
            std::free(result.dib);
        }
    }
};

TEST(DecoderMutationTest, DamagedPicturesFailCleanly)
{
    // Every module sees every file, as the host tries one decoder after the other.
    Module modules[] = {Module("qelstd.apl"), Module("qelheif.apl"), Module("qelraw.apl"), Module("qelj2k.apl")};
    for (const Module& module : modules)
        ASSERT_TRUE(module.module.Loaded());
    const auto& seeds = testing::SeedPictures();
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(20261218);
    auto decodeByAny = [&](const std::vector<std::uint8_t>& bytes) {
        bool taken = false;
        for (Module& module : modules)
            taken = module.DecodeEverything(bytes) || taken;
        return taken;
    };
    for (const testing::SeedPicture& seed : seeds) {
        SCOPED_TRACE(seed.name);
        EXPECT_TRUE(decodeByAny(seed.bytes));
        for (int i = 0; i < MutationsPerSeed; ++i)
            decodeByAny(Mutated(seed.bytes, random));
    }
}

} // namespace
} // namespace modules
