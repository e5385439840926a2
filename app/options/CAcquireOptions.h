#pragma once
// What the acquire wizard used last: the source, renaming, rotation and
// deletion switches, the encoder and the size of its thumbnails.

#include "app/options/COptionsTemplate.h"

#include <map>
#include <optional>

class CAcquireOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        AcquireDeviceType,
        AcquireMSDDrive,
        AcquireWIADeviceID,
        AcquireTWAINSource,
        AcquireDCName,
        AcquireRenameFiles,
        AcquireNameTemplate,
        AcquireAutoRotate,
        AcquireDeleteFiles,
        AcquireImageEncodeFormatID,
        AcquireBrowseImages,
        AcquireThumbSizeWidth,
        AcquireThumbSizeHeight,
        FieldCount
    };

    struct TRenameTemplate {
        int Version = 1;
        std::u16string Name;
        std::u16string Template;
        int SkipVideo = 1;
        bool operator==(const TRenameTemplate&) const = default;
    };
    using RenameTemplates = std::map<std::u16string, TRenameTemplate>;

    // `builtInTemplates`: the language module's text of the program's own
    // templates, "name;pattern;name;pattern".
    explicit CAcquireOptions(std::u16string keyPath, std::u16string builtInTemplates = {});

    const RenameTemplates& GetRenameTemplates() const { return m_templates; }
    void SetRenameTemplates(RenameTemplates templates) { m_templates = std::move(templates); }
    const RenameTemplates& GetDefaultRenameTemplates() const { return m_builtIn; }

    static RenameTemplates ParseBuiltInTemplates(const std::u16string& text);

protected:
    void LoadMore(const OptionKey& key) override;
    bool SaveMore(OptionKey& key) override;

private:
    std::u16string m_builtInText;
    RenameTemplates m_builtIn;
    RenameTemplates m_templates;
    // As the store holds them; none until loaded or saved.
    std::optional<RenameTemplates> m_stored;
};
