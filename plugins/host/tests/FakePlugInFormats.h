#pragma once
// A plug-in host whose formats a test declares, and pictures that "open"
// when their path is listed. Installed for the test's life.

#include "plugins/host/PlugInFormats.h"
#include "plugins/images/Image.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <map>
#include <optional>
#include <set>

namespace plugintest {

class FakePlugInFormats final : public IPlugInFormats {
public:
    FakePlugInFormats()
    {
        SetInstance(this);
        s_current = this;
        SetImageFileFactory(&OpenFile);
    }
    ~FakePlugInFormats() override
    {
        SetImageFileFactory(nullptr);
        s_current = nullptr;
        SetInstance(nullptr);
    }
    FakePlugInFormats(const FakePlugInFormats&) = delete;
    FakePlugInFormats& operator=(const FakePlugInFormats&) = delete;

    // The decoder's format list gets one entry for the format.
    void AddDecoder(const CString& extension, int formatId, DWORD formatFlags, DWORD plugInFlags = 0,
                    const CString& description = u"")
    {
        m_formats[CString(extension).MakeUpper()] = formatId;
        m_decoders[formatId] = DecoderPlugIn{plugInFlags, {PlugInFormat{formatId, formatFlags, description}}};
    }
    void AddEncoder(const CString& extension) { m_encoders[CString(extension).MakeUpper()] = EncoderPlugIn{}; }
    void AddArchive(const CString& extension) { m_archives.insert(CString(extension).MakeUpper()); }
    // The header of a picture that opens.
    struct Picture {
        int formatId = 0;
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        int pages = 1;
        DWORD infoFlags = 0;
        std::string audio; // embedded audio block; empty for none
        bool colorProfile = false;
        std::optional<int> orientation{}; // degrees; unknown when empty
    };
    // Opening path succeeds and yields the picture.
    void AddOpenableFile(const CString& path, int formatId)
    {
        Picture picture;
        picture.formatId = formatId;
        m_openable[path] = picture;
    }
    void AddPicture(const CString& path, Picture picture) { m_openable[path] = picture; }

    int FormatIdFromExtension(const CString& path) const override
    {
        const auto it = m_formats.find(ExtensionOf(path));
        return it != m_formats.end() ? it->second : 1;
    }
    std::optional<DecoderPlugIn> FindDecoderByFormatId(int formatId, int* formatIndex) const override
    {
        const auto it = m_decoders.find(formatId);
        *formatIndex = 0;
        return it != m_decoders.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<EncoderPlugIn> FindEncoderByExtension(const CString& extension) const override
    {
        const auto it = m_encoders.find(CString(extension).MakeUpper());
        return it != m_encoders.end() ? std::optional(it->second) : std::nullopt;
    }
    bool IsArchiveExtension(const CString& path) const override { return m_archives.count(ExtensionOf(path)) != 0; }
    int GetFormatColor(int) const override { return -1; }
    bool IsContentProbeEnabled() const override { return contentProbe; }
    CString GetDefaultDevelopSettings() const override { return defaultSettings; }

    bool contentProbe = false;
    CString defaultSettings;
    CString lastSettings;
    std::atomic<int> opened{0};

private:
    class FakeImage final : public Image {
    public:
        explicit FakeImage(const Picture& picture) : m_picture(picture) {}
        bool CanOpen() const override { return true; }
        int GetFormatId() const override { return m_picture.formatId; }
        int GetWidth() const override { return m_picture.width; }
        int GetHeight() const override { return m_picture.height; }
        int GetBitDepth() const override { return m_picture.bitDepth; }
        int GetPageCount() const override { return m_picture.pages; }
        bool GetOrientation(int* degrees) const override
        {
            if (m_picture.orientation)
                *degrees = *m_picture.orientation;
            return m_picture.orientation.has_value();
        }
        void MarkAsOriginal() override { m_original = true; }
        bool IsOriginal() const override { return m_original; }
        DWORD GetInfoFlags() const override { return m_picture.infoFlags; }
        bool HasEmbeddedAudio() const override { return !m_picture.audio.empty(); }
        bool ExtractAudio(const CString& target) const override
        {
            std::ofstream out(std::filesystem::path(std::u16string(target.AsView())), std::ios::binary);
            out << m_picture.audio;
            return static_cast<bool>(out);
        }
        bool HasColorProfile() const override { return m_picture.colorProfile; }
        void SetParameterXml(const CString& text) override { s_current->lastSettings = text; }

    private:
        Picture m_picture;
        bool m_original = false;
    };

    static std::unique_ptr<Image> OpenFile(const CString& path, DWORD)
    {
        ++s_current->opened;
        const auto it = s_current->m_openable.find(path);
        return it != s_current->m_openable.end() ? std::make_unique<FakeImage>(it->second) : nullptr;
    }

    static CString ExtensionOf(const CString& path)
    {
        const int slash = path.ReverseFind(u'/');
        const int dot = path.ReverseFind(u'.');
        return dot > slash ? CString(path.Mid(dot + 1)).MakeUpper() : CString();
    }

    static inline FakePlugInFormats* s_current = nullptr;
    std::map<CString, int> m_formats;
    std::map<int, DecoderPlugIn> m_decoders;
    std::map<CString, EncoderPlugIn> m_encoders;
    std::set<CString> m_archives;
    std::map<CString, Picture> m_openable;
};

} // namespace plugintest
