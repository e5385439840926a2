#pragma once
// Look-ups on a linked EXIF entry list as plug-ins exchange it.

#include "imaging/metadata/exif/ExifEntry.h"

namespace metadata {

inline ExifMetadataItem* FindExifEntry(ExifMetadataItem* list, WORD tag)
{
    for (; list != nullptr; list = list->next)
        if (list->tag == tag)
            return list;
    return nullptr;
}

// The entry of the tag, or a new empty entry of the type linked at the end.
inline ExifMetadataItem* FindOrAppendExifEntry(ExifMetadataItem*& list, WORD tag, WORD type)
{
    ExifMetadataItem** link = &list;
    for (; *link != nullptr; link = &(*link)->next)
        if ((*link)->tag == tag)
            return *link;
    *link = new ExifMetadataItem(tag, type);
    return *link;
}

} // namespace metadata
