#include "app/options/CBrowserOptions.h"

#include "core/shell/ItemIdList.h"
#include "platform/ui/shell/KnownFolders.h"

#include <cstring>

namespace {

constexpr char16_t kNoFormat[] = u"none";

// Byte 0 the count n, three zero bytes, n 32-bit tags.
OptionBytes PhotoInfoBlock(const std::vector<std::int32_t>& tags)
{
    const std::size_t count = std::min<std::size_t>(tags.size(), 255);
    OptionBytes block(4 + 4 * count, 0);
    block[0] = BYTE(count);
    std::memcpy(block.data() + 4, tags.data(), 4 * count);
    return block;
}

bool IsPhotoInfoBlock(const OptionBytes& block)
{
    return block.size() >= 4 && block[1] == 0 && block[2] == 0 && block[3] == 0 &&
        block.size() == 4 + 4 * std::size_t(block[0]);
}

// An item id list, or one zero byte for none.
bool IsFolderBlock(const OptionBytes& block)
{
    if (block.size() == 1)
        return block[0] == 0;
    return !block.empty() && PidlSize(block.data(), block.size()) == block.size();
}

const OptionField kFields[] = {
    Field(u"PreviewMode", 4),
    Field(u"PreviewDelay", 10),
    Field(u"GetOpenDialogDefaultFilter", 0).Kept(),
    Field(u"StatusbarDateType", 4).Kept(),
    Field(u"PreviewMCI", 0),
    Field(u"ClearHistoryOnExit", 0),
    Field(u"ShowArchivesInTree", 0),
    Field(u"StartInLastDir", 0),
    Field(u"ShowFullPathInTitle", 0),
    Field(u"ShowDBFileInTitle", 0),
    Field(u"ShowOpenDialogPreview", 1).Kept(),
    Field(u"ShowPreviewPlaceHolder", 1),
    Field(u"PreviewInfoPosition", 1),
    Field(u"PreviewShowInfoImage", 6).Kept(),
    Field(u"PreviewHistRed", 1),
    Field(u"PreviewHistGreen", 1),
    Field(u"PreviewHistBlue", 1),
    Field(u"PreviewHistGrey", 0),
    Field(u"HotTracking", 1),
    Field(u"InformAboutPhotoDiscs", 1).Kept(),
    Field(u"InformAboutRemoveableDrives", 1).Kept(),
    Field(u"InformAboutFolderExclusion", 1).Kept(),
    Field(u"ImageBasketDeleteFromFileSystem", 0).Kept(),
    Field(u"OutputCustomFormatSelected", 1),
    Field(u"OutputCustomDateFormat", OptionText(u"yyyy/MM/dd")),
    Field(u"OutputCustomTimeFormat", OptionText(u"HH:mm:ss")),
    Field(u"DefaultUploader", OptionText()).Kept(),
    Field(u"AutoOpenPX", 0).ReadOnly(),
    Field(u"PreviewPhotoInfo", PhotoInfoBlock({83})).Checked(IsPhotoInfoBlock),
    Field(u"ShowSimpleSearch", 1),
    Field(u"SimpleSearch", 13),
    Field(u"DefaultFolderPIDL", OptionBytes{0}).Kept().Checked(IsFolderBlock),
    Field(u"SimpleSearchHistory", OptionTexts()).Kept(),
    Field(u"DontShowEmbedQelInfo", 1),
    Field(u"IncludeNetworkFiles", 1),
    Field(u"WriteSidecarFiles", 1),
    Field(u"ShowNoStartFolderWarning", 1),
    Field(u"ShowLegacyFolderTreeIcons", 0),
    Field(u"FolderTreeLayout", 2),
};
static_assert(std::size(kFields) == CBrowserOptions::FieldCount);

} // namespace

CBrowserOptions::CBrowserOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

std::vector<std::int32_t> CBrowserOptions::GetPreviewTags() const
{
    const OptionBytes& block = Bytes(PreviewPhotoInfo);
    std::vector<std::int32_t> tags(block[0]);
    std::memcpy(tags.data(), block.data() + 4, 4 * tags.size());
    return tags;
}

void CBrowserOptions::SetPreviewTags(const std::vector<std::int32_t>& tags)
{
    SetValue(PreviewPhotoInfo, PhotoInfoBlock(tags));
}

std::filesystem::path CBrowserOptions::GetStartFolder()
{
    if (Bytes(DefaultFolderPIDL).size() <= 1)
        SetStartFolder(ui::shell::SpecialFolderPath(ui::shell::CSIDL_MYPICTURES));
    const OptionBytes& block = Bytes(DefaultFolderPIDL);
    return block.size() > 1 ? PidlToPath(block.data()).value_or(std::filesystem::path()) : std::filesystem::path();
}

void CBrowserOptions::SetStartFolder(const std::filesystem::path& folder)
{
    const PidlPtr list = PidlFromPath(folder);
    if (list)
        SetValue(DefaultFolderPIDL, OptionBytes(list.get(), list.get() + PidlSize(list.get())));
}

std::u16string CBrowserOptions::GetOutputFormat(Field format) const
{
    const std::u16string& text = Text(format);
    if (text.empty())
        return std::get<OptionText>(Fields()[format].loadDefault);
    return text == kNoFormat ? std::u16string() : text;
}

void CBrowserOptions::SetOutputFormat(Field format, const std::u16string& text)
{
    SetValue(format, text.empty() ? OptionText(kNoFormat) : text);
}
