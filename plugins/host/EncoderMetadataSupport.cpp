#include "plugins/host/EncoderMetadataSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace plugins {

namespace {

// The picture by its name alone, as the TIFF refinement asks a decoder.
class NamedSource final : public ImageSource {
public:
    explicit NamedSource(std::string path) : m_path(std::move(path)) {}
    std::string Path() const override { return m_path; }
    IDP_Source Record() const override { return {}; }

private:
    std::string m_path;
};

bool IsTiffExtension(std::string extension)
{
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension.find("tif") != std::string::npos;
}

bool Lists(const APL_Guid* kinds, std::uint32_t count, const APL_Guid& kind)
{
    for (std::uint32_t i = 0; kinds && i < count; ++i)
        if (std::memcmp(&kinds[i], &kind, sizeof kind) == 0)
            return true;
    return false;
}

} // namespace

IE_PlugIn* EncoderMetadataSupport::EncoderFor(const std::string& path, int& index)
{
    std::string extension = PlugInLookups::ExtensionOf(path);
    if (IsTiffExtension(extension)) {
        if (ID_PlugIn* raw = m_lookups.FindDecoderByFormatId(APL_FORMAT_ID('C', 'R', '2', 0))) {
            void* image = nullptr;
            if (raw->OpenImage(NamedSource(path), &image) == 0) {
                raw->CloseImage(image);
                extension = "cr2";
            }
        }
    }
    return m_lookups.FindEncoderByExtension(extension, &index);
}

int EncoderMetadataSupport::Query(const std::string& path, std::span<const APL_Guid> kinds, std::span<int> answers,
                                  bool native, bool writeTest, bool* special)
{
    if (special)
        *special = false;
    if (path.empty() || kinds.empty() || answers.size() < kinds.size() || PlugInLookups::ExtensionOf(path).empty())
        return 0;
    int index = -1;
    IE_PlugIn* encoder = EncoderFor(path, index);
    if (!encoder || !encoder->Info() || index < 0)
        return 0;
    const PlugInRoles& roles = m_manager.Roles();
    if (special)
        *special = SameFileName(encoder->FileName(), roles.rawDecoder) || SameFileName(encoder->FileName(), roles.dngEncoder);
    const std::uint32_t formatId = encoder->Info()->EncoderFormat(static_cast<std::size_t>(index))->formatId;
    if (native) {
        std::uint32_t count = 0;
        const APL_Guid* listed = nullptr;
        if (encoder->GetNativelySupportedMetadata(formatId, &count, &listed) != 0)
            return 1;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            answers[i] = Lists(listed, count, kinds[i]) ? 1 : 0;
    } else {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            answers[i] = encoder->SupportsMetadataKind(formatId, kinds[i]) ? 1 : 0;
    }
    const bool anySupported = std::any_of(answers.begin(), answers.begin() + static_cast<long>(kinds.size()),
                                          [](int answer) { return answer == 1; });
    if (!anySupported || !writeTest)
        return 1;
    return CanOpenForWriting(path) ? 1 : 0;
}

bool EncoderMetadataSupport::CanOpenForWriting(const std::string& path)
{
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        if (locked)
            return true;
        if (attempt + 1 < kTries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int EncoderMetadataSupport::GetEncoderMetadataSupport(const std::string& path, bool native, int& exif, int& iptc,
                                                      int& xmp, bool* special, bool writeTest)
{
    const APL_Guid kinds[] = {APL_KIND_EXIF, APL_KIND_IPTC, APL_KIND_XMP};
    int answers[] = {exif, iptc, xmp};
    const int result = Query(path, kinds, answers, native, writeTest, special);
    exif = answers[0];
    iptc = answers[1];
    xmp = answers[2];
    return result;
}

bool EncoderMetadataSupport::EncoderLacksExifAndIptc(const std::string& path, bool* special)
{
    int exif = 0, iptc = 0, xmp = 0;
    GetEncoderMetadataSupport(path, false, exif, iptc, xmp, special, false);
    return !exif && !iptc;
}

} // namespace plugins
