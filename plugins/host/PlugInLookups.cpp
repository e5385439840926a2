#include "plugins/host/PlugInLookups.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace plugins {

namespace {

bool Serves(const PlugIn& plugIn)
{
    return plugIn.IsUsable() && plugIn.Info();
}

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

template <class Typed, class Match>
Typed* FindFormat(const std::vector<Typed*>& plugIns, int* index, Match&& match)
{
    for (Typed* plugIn : plugIns) {
        if (!Serves(*plugIn))
            continue;
        const auto formats = plugIn->Info()->Formats();
        for (std::size_t i = 0; i < formats.size(); ++i) {
            if (match(formats[i])) {
                if (index)
                    *index = static_cast<int>(i);
                return plugIn;
            }
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool ShortNameBefore(const char* a, const char* b)
{
    return strcasecmp(a, b) < 0;
}

} // namespace

std::vector<std::pair<std::string, std::string>> PlugInLookups::BuildOpenFileFilter(bool perFormat) const
{
    std::vector<const FormatRecord*> formats;
    for (const ID_PlugIn* decoder : m_manager.Decoders())
        if (Serves(*decoder))
            for (const FormatRecord& format : decoder->Info()->Formats())
                formats.push_back(&format);
    std::stable_sort(formats.begin(), formats.end(), [](const FormatRecord* a, const FormatRecord* b) {
        return ShortNameBefore(a->record.shortName, b->record.shortName);
    });
    const auto patterns = [](const FormatRecord& format) {
        std::string list;
        for (const std::string& extension : format.extensions)
            list += (list.empty() ? "*." : ";*.") + extension;
        return list;
    };
    std::vector<std::pair<std::string, std::string>> filter;
    if (!perFormat) {
        std::string all;
        for (const FormatRecord* format : formats)
            if (const std::string list = patterns(*format); !list.empty())
                all += (all.empty() ? "" : ";") + list;
        filter.emplace_back("All pictures", all);
        return filter;
    }
    for (const FormatRecord* format : formats) {
        const std::string list = patterns(*format);
        filter.emplace_back(Upper(format->record.shortName) + " " + format->record.description + " (" + list + ")",
                            list);
    }
    return filter;
}

std::vector<std::pair<std::string, std::string>> PlugInLookups::BuildSaveFormatList(std::uint32_t selectedId,
                                                                                    std::uint32_t flags,
                                                                                    int& selected) const
{
    std::vector<IEP_FormatInfo> formats;
    for (const IE_PlugIn* encoder : m_manager.Encoders()) {
        if (!Serves(*encoder) || (m_manager.IsRawDecoderFile(*encoder) && !(flags & 4)))
            continue;
        for (std::size_t i = 0; i < encoder->Info()->RecordCount(); ++i) {
            const IEP_FormatInfo format = *encoder->Info()->EncoderFormat(i);
            if ((strcasecmp(format.shortName, "DNG") == 0 && !(flags & 2)) ||
                (strcasecmp(format.shortName, "QELC") == 0 && !(flags & 16)))
                continue;
            formats.push_back(format);
        }
    }
    std::stable_sort(formats.begin(), formats.end(), [](const IEP_FormatInfo& a, const IEP_FormatInfo& b) {
        return ShortNameBefore(a.shortName, b.shortName);
    });
    std::vector<std::pair<std::string, std::string>> list;
    selected = 0;
    for (const IEP_FormatInfo& format : formats) {
        if (format.formatId == selectedId)
            selected = static_cast<int>(list.size());
        list.emplace_back(std::string(format.shortName) + " - " + format.description, "*." + Lower(format.extension));
    }
    return list;
}

std::vector<IE_PlugIn*> PlugInLookups::GetEncoderPlugIns(bool all) const
{
    std::vector<IE_PlugIn*> encoders = m_manager.Encoders();
    if (!all)
        std::erase_if(encoders, [this](const IE_PlugIn* encoder) {
            return m_manager.IsRawDecoderFile(*encoder) || SameFileName(encoder->FileName(), m_manager.Roles().dngEncoder);
        });
    return encoders;
}

std::string PlugInLookups::ExtensionOf(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

ID_PlugIn* PlugInLookups::OpenImageWithDecoder(const ImageSource& source, ID_PlugIn* preferred, void** image,
                                               bool namedSource)
{
    if (image)
        *image = nullptr;
    const std::string path = source.Path();
    const std::string extension = ExtensionOf(path);
    if (ContainsNoCase(extension, "tif"))
        preferred = FindDecoderByFormatId(APL_FORMAT_ID('C', 'R', '2', 0));

    std::vector<ID_PlugIn*> tried;
    const auto tryDecoder = [&](ID_PlugIn* decoder) {
        tried.push_back(decoder);
        void* handle = nullptr;
        if (decoder->OpenImage(source, &handle) != 0)
            return false;
        if (image)
            *image = handle;
        else
            decoder->CloseImage(handle);
        return true;
    };
    const auto untried = [&](ID_PlugIn* decoder) {
        return std::find(tried.begin(), tried.end(), decoder) == tried.end();
    };

    if (preferred && tryDecoder(preferred))
        return preferred;
    const std::vector<ID_PlugIn*> decoders = m_manager.Decoders();
    if (!extension.empty()) {
        for (ID_PlugIn* decoder : decoders) {
            const auto formats = Serves(*decoder) ? decoder->Info()->Formats() : std::span<const FormatRecord>();
            const bool lists = std::any_of(formats.begin(), formats.end(),
                                           [&](const FormatRecord& format) { return format.ListsExtension(extension); });
            if (lists && tryDecoder(decoder))
                return decoder;
        }
    }
    if (!namedSource) {
        for (ID_PlugIn* decoder : decoders)
            if (decoder->IsUsable() && untried(decoder) && (decoder->Load() == kLoaded) && tryDecoder(decoder))
                return decoder;
        return nullptr;
    }
    struct stat status {};
    if (m_manager.GetIgnoreFileExtension() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        for (ID_PlugIn* decoder : decoders)
            if (m_manager.IsStandardDecoderFile(*decoder) && decoder->IsUsable() && untried(decoder))
                return tryDecoder(decoder) ? decoder : nullptr;
    }
    return nullptr;
}

ID_PlugIn* PlugInLookups::FindDecoderByFormatId(std::uint32_t formatId, int* index) const
{
    return FindFormat(m_manager.Decoders(), index,
                      [&](const FormatRecord& format) { return format.record.formatId == formatId; });
}

ID_PlugIn* PlugInLookups::FindDecoderByExtension(const std::string& extension, int* index) const
{
    return FindFormat(m_manager.Decoders(), index,
                      [&](const FormatRecord& format) { return format.ListsExtension(extension); });
}

bool PlugInLookups::IsExtensionDecodable(const std::string& extension) const
{
    return FindDecoderByExtension(extension) != nullptr;
}

bool PlugInLookups::IsFileDecodable(const std::string& path) const
{
    const std::string extension = ExtensionOf(path);
    return !extension.empty() && IsExtensionDecodable(extension);
}

std::uint32_t PlugInLookups::GetFormatIdForExtension(const std::string& extension) const
{
    int index = -1;
    const ID_PlugIn* decoder = FindDecoderByExtension(extension, &index);
    return decoder ? decoder->Info()->Formats()[static_cast<std::size_t>(index)].record.formatId : APL_FORMAT_NONE;
}

std::uint32_t PlugInLookups::GetFormatIdForFile(const std::string& path) const
{
    const std::string extension = ExtensionOf(path);
    return extension.empty() ? APL_FORMAT_NONE : GetFormatIdForExtension(extension);
}

std::uint32_t PlugInLookups::GetFormatColor(std::uint32_t formatId) const
{
    int index = -1;
    const ID_PlugIn* decoder = FindDecoderByFormatId(formatId, &index);
    return decoder ? decoder->Info()->Formats()[static_cast<std::size_t>(index)].record.colour : 0xFFFFFFFFu;
}

std::optional<std::string> PlugInLookups::GetFormatName(std::uint32_t formatId, bool longName) const
{
    int index = -1;
    const ID_PlugIn* decoder = FindDecoderByFormatId(formatId, &index);
    if (!decoder)
        return std::nullopt;
    const IDP_FormatInfo& record = decoder->Info()->Formats()[static_cast<std::size_t>(index)].record;
    return std::string(longName ? record.description : record.shortName);
}

IE_PlugIn* PlugInLookups::FindEncoderByFormatId(std::uint32_t formatId, int* index) const
{
    for (IE_PlugIn* encoder : m_manager.Encoders()) {
        if (!Serves(*encoder))
            continue;
        for (std::size_t i = 0; i < encoder->Info()->RecordCount(); ++i) {
            if (encoder->Info()->EncoderFormat(i)->formatId == formatId && encoder->Load() == kLoaded) {
                if (index)
                    *index = static_cast<int>(i);
                return encoder;
            }
        }
    }
    return nullptr;
}

IE_PlugIn* PlugInLookups::FindEncoderByExtension(const std::string& extension, int* index) const
{
    std::uint32_t formatId = APL_FORMAT_NONE;
    if (strcasecmp(extension.c_str(), "tif") == 0 || strcasecmp(extension.c_str(), "tiff") == 0)
        formatId = APL_FORMAT_ID('T', 'I', 'F', 'F');
    else
        formatId = GetFormatIdForExtension(extension);
    if (formatId != APL_FORMAT_NONE)
        return FindEncoderByFormatId(formatId, index);
    for (IE_PlugIn* encoder : m_manager.Encoders()) {
        if (!encoder->Info())
            continue;
        for (std::size_t i = 0; i < encoder->Info()->RecordCount(); ++i) {
            if (strcasecmp(encoder->Info()->EncoderFormat(i)->extension, extension.c_str()) == 0 &&
                encoder->Load() == kLoaded) {
                if (index)
                    *index = static_cast<int>(i);
                return encoder;
            }
        }
    }
    return nullptr;
}

std::optional<std::string> PlugInLookups::GetEncoderExtension(std::uint32_t formatId) const
{
    for (const IE_PlugIn* encoder : m_manager.Encoders()) {
        if (!encoder->Info())
            continue;
        for (std::size_t i = 0; i < encoder->Info()->RecordCount(); ++i) {
            const IEP_FormatInfo format = *encoder->Info()->EncoderFormat(i);
            if (format.formatId != formatId)
                continue;
            return Lower(format.extension);
        }
    }
    return std::nullopt;
}

AM_PlugIn* PlugInLookups::FindArchiverByExtension(const std::string& extension, int* index) const
{
    return FindFormat(m_manager.Archivers(), index,
                      [&](const FormatRecord& format) { return format.ListsExtension(extension); });
}

AM_PlugIn* PlugInLookups::FindArchiverForSource(const std::string& path) const
{
    if (path.empty())
        return nullptr;
    const std::string extension = ExtensionOf(path);
    if (!extension.empty()) {
        AM_PlugIn* archiver = FindArchiverByExtension(extension);
        return archiver && archiver->Load() == kLoaded ? archiver : nullptr;
    }
    for (AM_PlugIn* archiver : m_manager.Archivers()) {
        if (!archiver->IsUsable())
            continue;
        AMP_Open open{};
        open.path = path.c_str();
        void* archive = nullptr;
        if (archiver->OpenArchive(open, &archive) == 0 && archive) {
            archiver->CloseArchive(archive);
            return archiver->Load() == kLoaded ? archiver : nullptr;
        }
    }
    return nullptr;
}

DC_PlugIn* PlugInLookups::FindCameraPlugInByName(const std::string& name, int* index) const
{
    for (DC_PlugIn* camera : m_manager.Cameras()) {
        if (!Serves(*camera))
            continue;
        const auto records = camera->Info()->RawRecords();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const char* recordName = reinterpret_cast<const char*>(records[i].data() + 4);
            if (strncasecmp(recordName, name.c_str(), records[i].size() - 4) == 0 &&
                strnlen(recordName, records[i].size() - 4) == name.size()) {
                if (index)
                    *index = static_cast<int>(i);
                return camera;
            }
        }
    }
    return nullptr;
}

CX_PlugIn* PlugInLookups::FindCommandPlugInByFileName(const std::string& fileName) const
{
    for (CX_PlugIn* command : m_manager.Commands())
        if (Serves(*command) && SameFileName(command->FileName(), fileName))
            return command;
    return nullptr;
}

bool PlugInLookups::IsArchiveExtension(const std::string& extension) const
{
    return FindArchiverByExtension(extension) != nullptr;
}

bool PlugInLookups::IsArchiveFile(const std::string& path) const
{
    const std::string extension = ExtensionOf(path);
    return !extension.empty() && IsArchiveExtension(extension);
}

} // namespace plugins
