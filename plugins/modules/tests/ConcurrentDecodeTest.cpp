// The host may call one module from several threads at once on different
// pictures: every picture decoded on four threads at the same time gives the
// bytes it gives alone, and a source still arriving is refused until whole.

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/tests/LoadedModule.h"
#include "plugins/modules/tests/SeedPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace modules {
namespace {

struct Decoder {
    testing::LoadedModule module;
    IDP_OpenImageW_t open = module.Get<IDP_OpenImageW_t>("IDP_OpenImageW");
    IDP_PageDecode_t decode = module.Get<IDP_PageDecode_t>("IDP_PageDecode");
    IDP_CloseImage_t close = module.Get<IDP_CloseImage_t>("IDP_CloseImage");

    explicit Decoder(const char* file) : module(file) {}

    // The packed DIB of page 0, or empty when the module does not take the file.
    std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& bytes) const
    {
        IDP_Source source{};
        source.data = bytes.data();
        source.size = std::uint32_t(bytes.size());
        void* image = nullptr;
        if (open(&source, &image) != APL_OK)
            return {};
        IDP_DecodeParams params{};
        params.options = IDP_OPTION_KEEP_ALPHA;
        IDP_DecodeResult result{};
        std::vector<std::uint8_t> dib;
        if (decode(image, &params, &result) == APL_OK) {
            APL_BitmapInfoHeader header;
            std::memcpy(&header, result.dib, sizeof header);
            const std::size_t size = sizeof header + 4 * std::size_t(header.coloursUsed) + header.sizeImage;
            dib.assign(static_cast<std::uint8_t*>(result.dib), static_cast<std::uint8_t*>(result.dib) + size);
            std::free(result.dib);
        }
        close(image);
        return dib;
    }
};

TEST(ConcurrentDecodeTest, PicturesDecodedOnSeveralThreadsGiveTheSameBytes)
{
    const Decoder decoders[] = {Decoder("qelstd.apl"), Decoder("qelheif.apl"), Decoder("qelraw.apl"),
                                Decoder("qelj2k.apl")};
    const auto& seeds = testing::SeedPictures();
    std::vector<std::vector<std::uint8_t>> alone;
    for (const auto& seed : seeds) {
        std::vector<std::uint8_t> dib;
        for (const Decoder& decoder : decoders)
            if (dib.empty())
                dib = decoder.Decode(seed.bytes);
        alone.push_back(std::move(dib));
    }
    constexpr int Threads = 4;
    std::vector<std::vector<std::vector<std::uint8_t>>> together(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            // Each thread takes the pictures in another order, so that different files meet.
            for (std::size_t n = 0; n < seeds.size(); ++n) {
                const std::size_t i = (n + std::size_t(t) * 3) % seeds.size();
                std::vector<std::uint8_t> dib;
                for (const Decoder& decoder : decoders)
                    if (dib.empty())
                        dib = decoder.Decode(seeds[i].bytes);
                together[std::size_t(t)].resize(seeds.size());
                together[std::size_t(t)][i] = std::move(dib);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < Threads; ++t)
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            SCOPED_TRACE(seeds[i].name);
            EXPECT_FALSE(alone[i].empty());
            EXPECT_EQ(together[std::size_t(t)][i], alone[i]);
        }
}

TEST(ConcurrentDecodeTest, ASourceStillArrivingIsRefusedUntilWhole)
{
    const Decoder standard("qelstd.apl");
    const auto& jpeg = testing::SeedPictures().front().bytes;
    struct Arrival {
        std::uint32_t arrived;
        int asked = 0;
    } arrival{std::uint32_t(jpeg.size() / 2)};
    IDP_Source source{};
    source.data = jpeg.data();
    source.size = std::uint32_t(jpeg.size());
    source.context = &arrival;
    source.available = [](void* context, std::uint32_t wanted, std::uint32_t* have, void*) -> std::int32_t {
        auto* state = static_cast<Arrival*>(context);
        ++state->asked;
        *have = state->arrived;
        return state->arrived >= wanted ? 1 : 0;
    };
    void* image = nullptr;
    EXPECT_LT(standard.open(&source, &image), 0);
    EXPECT_EQ(arrival.asked, 1);
    arrival.arrived = std::uint32_t(jpeg.size());
    ASSERT_EQ(standard.open(&source, &image), APL_OK);
    standard.close(image);
}

} // namespace
} // namespace modules
