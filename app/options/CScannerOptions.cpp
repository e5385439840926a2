#include "app/options/CScannerOptions.h"

#include "core/shell/ItemIdList.h"

namespace {

// More folders than this are taken for damage.
constexpr std::size_t kMaxFolders = 1024;

bool IsFolderList(const OptionBytes& block)
{
    return !block.empty() && PidlSize(block.data(), block.size()) == block.size();
}

OptionRecordList ScannerFolderList()
{
    return OptionRecordList(nullptr,
                            {Field(u"scanner-pidl-%d", OptionBytes()).Checked(IsFolderList),
                             Field(u"scanner-subfolders-%d", 1), Field(u"scanner-rescan-%d", 0)},
                            kMaxFolders);
}

const OptionField kFields[] = {
    Field(u"scanner-buildthumb", 1).Kept(), Field(u"scanner-includearchives", 0).Kept(),
    Field(u"scanner-imagesonly", 1).Kept(), Field(u"scanner-importorginfo", 1).Kept(),
    Field(u"scanner-createrip", 1).Kept(),
};
static_assert(std::size(kFields) == CScannerOptions::FieldCount);

} // namespace

CScannerOptions::CScannerOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}), m_folders(ScannerFolderList())
{
    KeepRecords(m_folders);
}
