#pragma once
// The thumbnail size of the online list; everything else about thumbnails it
// answers from the main thumbnail group, which it keeps a handle of.

#include "app/options/COptionsTemplate.h"
#include "app/options/CThumbnailOptions.h"
#include "core/locks/RefCountPtr.h"

class COnlineThumbnailOptions : public COptionsTemplate {
public:
    enum Field : std::size_t { OnlineThumbWidth, FieldCount };

    COnlineThumbnailOptions(std::u16string keyPath, RefCountPtr<CThumbnailOptions> thumbnails);

    // The online width with the main group's aspect.
    CThumbnailOptions::CellSize GetCellSize() const;
    // One value of the main group, read under its lock.
    int Thumbnail(CThumbnailOptions::Field field) const;

private:
    RefCountPtr<CThumbnailOptions> m_thumbnails;
};
