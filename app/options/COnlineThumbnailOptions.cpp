#include "app/options/COnlineThumbnailOptions.h"

#include "core/locks/RefCountPtrLock.h"

namespace {

const OptionField kFields[] = {
    Field(u"OnlineThumbWidth", 100),
};
static_assert(std::size(kFields) == COnlineThumbnailOptions::FieldCount);

} // namespace

COnlineThumbnailOptions::COnlineThumbnailOptions(std::u16string keyPath, RefCountPtr<CThumbnailOptions> thumbnails)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}),
      m_thumbnails(std::move(thumbnails))
{
}

CThumbnailOptions::CellSize COnlineThumbnailOptions::GetCellSize() const
{
    RefCountPtrLock<CThumbnailOptions> lock(m_thumbnails);
    return ComputeThumbnailCellSize(false, Int(OnlineThumbWidth), lock->Aspect());
}

int COnlineThumbnailOptions::Thumbnail(CThumbnailOptions::Field field) const
{
    RefCountPtrLock<CThumbnailOptions> lock(m_thumbnails);
    return lock->Int(field);
}
