#include "app/options/CAcquireOptions.h"

#include "app/options/OptionCodec.h"

#include <string>

namespace {

const OptionField kFields[] = {
    Field(u"AcquireDeviceType", 0),
    Field(u"AcquireMSDDrive", -1),
    Field(u"AcquireWIADeviceID", OptionText()),
    Field(u"AcquireTWAINSource", OptionText()),
    Field(u"AcquireDCName", OptionText()),
    Field(u"AcquireRenameFiles", 0),
    Field(u"AcquireNameTemplate", OptionText()),
    Field(u"AcquireAutoRotate", 1),
    Field(u"AcquireDeleteFiles", 0),
    Field(u"AcquireImageEncodeFormatID", 0),
    Field(u"AcquireBrowseImages", 1),
    Field(u"AcquireThumbSizeWidth", 80),
    Field(u"AcquireThumbSizeHeight", 60),
};
static_assert(std::size(kFields) == CAcquireOptions::FieldCount);

constexpr char16_t kTemplatesKey[] = u"ImpRenameTemplates";

// The values of one template's sub-key.
const OptionField kTemplateFields[] = {
    Field(u"Version", 1),
    Field(u"Name", OptionText()),
    Field(u"Template", OptionText()),
    Field(u"SkipVideo", 1),
};

OptionValue ReadTemplateField(const OptionKey& key, std::size_t field)
{
    const reg::RegValue* stored = key.Find(kTemplateFields[field].name);
    const std::optional<OptionValue> value = stored ? DecodeOption(kTemplateFields[field], *stored) : std::nullopt;
    return value.value_or(kTemplateFields[field].loadDefault);
}

int ReadTemplateValue(const OptionKey& key, std::size_t field)
{
    return std::get<int>(ReadTemplateField(key, field));
}

std::u16string ReadTemplateText(const OptionKey& key, std::size_t field)
{
    return std::get<OptionText>(ReadTemplateField(key, field));
}

std::u16string ToDecimal(std::size_t number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

CAcquireOptions::CAcquireOptions(std::u16string keyPath, std::u16string builtInTemplates)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}),
      m_builtInText(std::move(builtInTemplates))
{
}

CAcquireOptions::RenameTemplates CAcquireOptions::ParseBuiltInTemplates(const std::u16string& text)
{
    std::vector<std::u16string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(u';', start);
        if (end == std::u16string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    RenameTemplates templates;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
        templates[pieces[i]] = {1, pieces[i], pieces[i + 1], 1};
    return templates;
}

void CAcquireOptions::LoadMore(const OptionKey& key)
{
    m_builtIn = ParseBuiltInTemplates(m_builtInText);
    m_templates.clear();
    const OptionKey list(key, kTemplatesKey);
    for (const std::u16string& number : list.SubKeyNames()) {
        const OptionKey stored(list, number);
        TRenameTemplate entry;
        entry.Version = ReadTemplateValue(stored, 0);
        if (entry.Version == 1) {
            entry.Name = ReadTemplateText(stored, 1);
            entry.Template = ReadTemplateText(stored, 2);
            entry.SkipVideo = ReadTemplateValue(stored, 3);
        }
        m_templates[entry.Name] = entry;
    }
    m_stored = m_templates;
    // The program's own templates are always there as the program made them.
    for (const auto& [name, entry] : m_builtIn)
        m_templates[name] = entry;
}

bool CAcquireOptions::SaveMore(OptionKey& key)
{
    if (m_stored == m_templates)
        return true;
    OptionKey list(key, kTemplatesKey);
    bool saved = true;
    for (const std::u16string& number : list.SubKeyNames())
        saved = list.DeleteSubKey(number) && saved;
    std::size_t counter = 0;
    for (const auto& [name, entry] : m_templates) {
        OptionKey stored(list, ToDecimal(counter++));
        stored.Stage(EncodeOption(kTemplateFields[0].name, entry.Version));
        stored.Stage(EncodeOption(kTemplateFields[1].name, entry.Name));
        stored.Stage(EncodeOption(kTemplateFields[2].name, entry.Template));
        stored.Stage(EncodeOption(kTemplateFields[3].name, entry.SkipVideo));
        saved = stored.Commit() && saved;
    }
    if (saved)
        m_stored = m_templates;
    return saved;
}
