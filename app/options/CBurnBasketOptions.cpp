#include "app/options/CBurnBasketOptions.h"

#include "app/options/LoadedGroup.h"
#include "core/locks/RefCountPtrLock.h"

#include "app/options/OptionFolders.h"

namespace {

std::u16string DefaultTempFolder()
{
    return InMakerFolder(u"Burn Basket/90Kor");
}

std::u16string DefaultLoadSaveFolder()
{
    return DocumentsFolder();
}

// Two 32-bit proportions.
bool IsPaneRatio(const OptionBytes& block)
{
    return block.size() == 8;
}

const OptionField kFields[] = {
    Field(u"PhotoDiscIdMode", 1),
    Field(u"BurnBasketShowWelcomePage", 1),
    Field(u"BurnBasketTempFolder", OptionText(DefaultTempFolder())),
    Field(u"ViewerWarning", 1),
    Field(u"PaneSizeRatio", OptionBytes{2, 0, 0, 0, 8, 0, 0, 0}).Kept().Checked(IsPaneRatio),
    Field(u"ShowOptions", 0),
    Field(u"IncludeCatalog", 1),
    Field(u"BurnBasketLoadSaveFolder", OptionText(DefaultLoadSaveFolder())),
    Field(u"ShowMultiSessionWarning", 1),
    Field(u"ShowAssociatedFilesWarning", 1),
};
static_assert(std::size(kFields) == CBurnBasketOptions::FieldCount);

} // namespace

CBurnBasketOptions::CBurnBasketOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

RefCountPtr<CFileListOptions> CBurnBasketOptions::GetFileListOptions()
{
    std::lock_guard guard(m_listCreation);
    if (!m_fileList)
        m_fileList = MakeLoadedGroup<CFileListOptions>(GetKeyPath());
    return m_fileList;
}

bool CBurnBasketOptions::SaveMore(OptionKey&)
{
    std::unique_lock guard(m_listCreation);
    const RefCountPtr<CFileListOptions> list = m_fileList;
    guard.unlock();
    return !list || RefCountPtrLock<CFileListOptions>(list)->Save();
}
