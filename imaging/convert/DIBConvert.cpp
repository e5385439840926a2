#include "imaging/convert/DIBConvert.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/OpenMP.h"

#include <atomic>
#include <cstring>

namespace {

inline std::uint16_t Sample(const BYTE* p, int i)
{
    std::uint16_t v;
    std::memcpy(&v, p + 2 * i, 2);
    return v;
}

inline void PutSample(BYTE* p, int i, std::uint32_t v)
{
    const auto s = static_cast<std::uint16_t>(v);
    std::memcpy(p + 2 * i, &s, 2);
}

enum class Target { Bgr24, Bgra32, Rgba64, Grey16, Grey8 };

CDIBPtr MakeTarget(const CDIB& source, Target target)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const std::int32_t w = source.GetWidth(), h = source.GetHeight();
    switch (target) {
    case Target::Bgr24: return factory->GetDIB(w, h, 24);
    case Target::Bgra32: return factory->GetDIB(w, h, 32);
    case Target::Rgba64: return factory->GetDIB(w, h, 64);
    case Target::Grey16: return factory->GetDIB(w, h, 16, 0, nullptr, nullptr, true);
    default: return factory->GetGreyDIB8(w, h);
    }
}

// Runs `pixel(sourcePixel, targetPixel)` over every pixel, rows split
// statically over the threads; only thread 0 reports progress and its cancel
// stops the others.
template <typename PixelFn>
CDIBPtr ConvertEach(const CDIBPtr& source, int sourceFormat, Target target, int inBytes, int outBytes,
                    ConvertCallback progress, void* context, PixelFn pixel)
{
    if (!source.IsValid() || source->GetPixelFormat() != sourceFormat)
        return {};
    CDIBPtr result = MakeTarget(*source, target);
    if (!result.IsValid())
        return {};
    const CDIB& src = *source;
    CDIB& dst = *result;
    const std::int32_t height = src.GetHeight(), width = src.GetWidth();
    std::atomic<bool> stop{false};
#pragma omp parallel for schedule(static)
    for (std::int32_t y = 0; y < height; ++y) {
        if (stop.load(std::memory_order_relaxed))
            continue;
        const BYTE* in = src.GetRow(y);
        BYTE* out = dst.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x)
            pixel(in + std::int64_t(x) * inBytes, out + std::int64_t(x) * outBytes);
        if (progress && omp_get_thread_num() == 0 && progress(context, y + 1, height) == 0)
            stop.store(true, std::memory_order_relaxed);
    }
    return stop.load() ? CDIBPtr() : result;
}

} // namespace

CDIBPtr ConvertDIB64To24(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_RGBA64, Target::Bgr24, 8, 3, cb, ctx, [](const BYTE* in, BYTE* out) {
        out[0] = in[5], out[1] = in[3], out[2] = in[1];
    });
}

CDIBPtr ConvertDIB24To64(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGR24, Target::Rgba64, 3, 8, cb, ctx, [](const BYTE* in, BYTE* out) {
        PutSample(out, 0, in[2] << 8), PutSample(out, 1, in[1] << 8), PutSample(out, 2, in[0] << 8);
        PutSample(out, 3, 0xFFFF);
    });
}

CDIBPtr ConvertDIB24ToGrey16(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGR24, Target::Grey16, 3, 2, cb, ctx, [](const BYTE* in, BYTE* out) {
        PutSample(out, 0, static_cast<std::uint32_t>((0.59 * in[1] + 0.11 * in[0] + 0.30 * in[2]) / 255.0 * 65535.0));
    });
}

CDIBPtr ConvertDIBGrey16To24(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_GREY16, Target::Bgr24, 2, 3, cb, ctx,
                       [](const BYTE* in, BYTE* out) { out[0] = out[1] = out[2] = in[1]; });
}

CDIBPtr ConvertDIBGrey16To32(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_GREY16, Target::Bgra32, 2, 4, cb, ctx, [](const BYTE* in, BYTE* out) {
        out[0] = out[1] = out[2] = in[1];
        out[3] = 255;
    });
}

CDIBPtr ConvertDIBGrey16ToGrey8(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_GREY16, Target::Grey8, 2, 1, cb, ctx, [](const BYTE* in, BYTE* out) { *out = in[1]; });
}

CDIBPtr ConvertDIBGrey16To64(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_GREY16, Target::Rgba64, 2, 8, cb, ctx, [](const BYTE* in, BYTE* out) {
        const std::uint16_t v = Sample(in, 0);
        PutSample(out, 0, v), PutSample(out, 1, v), PutSample(out, 2, v), PutSample(out, 3, 0xFFFF);
    });
}

CDIBPtr ConvertDIB64ToGrey16(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_RGBA64, Target::Grey16, 8, 2, cb, ctx, [](const BYTE* in, BYTE* out) {
        PutSample(out, 0,
                  static_cast<std::uint32_t>(0.59 * Sample(in, 1) + 0.30 * Sample(in, 0) + 0.11 * Sample(in, 2)));
    });
}

CDIBPtr ConvertDIB64RedToGrey16(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_RGBA64, Target::Grey16, 8, 2, cb, ctx,
                       [](const BYTE* in, BYTE* out) { PutSample(out, 0, Sample(in, 0)); });
}

CDIBPtr ConvertDIB24To32(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGR24, Target::Bgra32, 3, 4, cb, ctx, [](const BYTE* in, BYTE* out) {
        std::memcpy(out, in, 3);
        out[3] = 255;
    });
}

CDIBPtr ConvertDIBGrey8To32(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    if (!s.IsValid() || s->GetBitCount() != 8)
        return {};
    // Reads the stored index as the grey value whatever the table says.
    return ConvertEach(s, s->GetPixelFormat(), Target::Bgra32, 1, 4, cb, ctx, [](const BYTE* in, BYTE* out) {
        out[0] = out[1] = out[2] = *in;
        out[3] = 255;
    });
}

CDIBPtr ConvertDIB32To24(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGRA32, Target::Bgr24, 4, 3, cb, ctx,
                       [](const BYTE* in, BYTE* out) { std::memcpy(out, in, 3); });
}

CDIBPtr ConvertDIB32ToGrey8(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGRA32, Target::Grey8, 4, 1, cb, ctx, [](const BYTE* in, BYTE* out) { *out = in[0]; });
}

CDIBPtr ConvertDIB32To64(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_BGRA32, Target::Rgba64, 4, 8, cb, ctx, [](const BYTE* in, BYTE* out) {
        PutSample(out, 0, in[2] << 8), PutSample(out, 1, in[1] << 8), PutSample(out, 2, in[0] << 8);
        PutSample(out, 3, in[3] * 257u);
    });
}

CDIBPtr ConvertDIB64To32(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    return ConvertEach(s, PF_RGBA64, Target::Bgra32, 8, 4, cb, ctx, [](const BYTE* in, BYTE* out) {
        out[0] = in[5], out[1] = in[3], out[2] = in[1], out[3] = in[7];
    });
}

CDIBPtr ConvertDIBGrey8ToGrey16(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    if (!s.IsValid() || s->GetBitCount() != 8)
        return {};
    return ConvertEach(s, s->GetPixelFormat(), Target::Grey16, 1, 2, cb, ctx,
                       [](const BYTE* in, BYTE* out) { PutSample(out, 0, *in << 8); });
}

int DesaturateDIB(const CDIBPtr& dib)
{
    const int format = dib.IsValid() ? dib->GetPixelFormat() : 0;
    if (format != PF_BGRA32 && format != PF_RGBA64)
        return 0;
    CDIB& d = *dib;
    const std::int32_t height = d.GetHeight(), width = d.GetWidth();
#pragma omp parallel for schedule(static)
    for (std::int32_t y = 0; y < height; ++y) {
        BYTE* row = d.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x) {
            if (format == PF_BGRA32) {
                BYTE* p = row + 4 * x;
                p[0] = p[1] = p[2] = static_cast<BYTE>((117 * p[0] + 306 * p[2] + 601 * p[1] + 512) >> 10);
            } else {
                BYTE* p = row + 8 * x;
                const std::uint64_t v = (117ull * Sample(p, 2) + 306ull * Sample(p, 0) + 601ull * Sample(p, 1) + 512) >> 10;
                PutSample(p, 0, std::uint32_t(v)), PutSample(p, 1, std::uint32_t(v)), PutSample(p, 2, std::uint32_t(v));
            }
        }
    }
    return 1;
}

CDIBPtr FlattenAlphaOnWhite(const CDIBPtr& s, ConvertCallback cb, void* ctx)
{
    if (s.IsValid() && s->GetPixelFormat() == PF_RGBA64) {
        return ConvertEach(s, PF_RGBA64, Target::Rgba64, 8, 8, cb, ctx, [](const BYTE* in, BYTE* out) {
            const std::uint32_t clear = 0xFFFFu - Sample(in, 3);
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = Sample(in, c);
                PutSample(out, c, v + (((0xFFFFu - v) * clear) >> 16));
            }
            PutSample(out, 3, 0xFFFF); // the result is opaque
        });
    }
    return ConvertEach(s, PF_BGRA32, Target::Bgr24, 4, 3, cb, ctx, [](const BYTE* in, BYTE* out) {
        const int clear = 255 - in[3];
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<BYTE>(in[c] + (((255 - in[c]) * clear) >> 8));
    });
}

int ReduceTo8BitPerChannel(CDIBPtr& dib, ConvertCallback progress, void* context)
{
    if (!dib.IsValid())
        return 0;
    const int format = dib->GetPixelFormat();
    if (format != PF_RGBA64 && format != PF_GREY16)
        return 1;
    const std::uint32_t flags = dib->GetFlags();
    CDIBPtr reduced = format == PF_RGBA64 ? ConvertDIB64To24(dib, progress, context)
                                          : ConvertDIBGrey16ToGrey8(dib, progress, context);
    if (!reduced.IsValid())
        return 0;
    reduced->AddFlags(flags);
    dib = reduced;
    return 1;
}
