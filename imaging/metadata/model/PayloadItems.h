#pragma once
// Items whose payload is an entry or node list; they free the list's elements
// when the last reference goes.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/media/MediaMetadata.h"
#include "imaging/metadata/model/MetadataItem.h"
#include "imaging/metadata/model/MetadataKinds.h"

namespace metadata {

template <class Entry, class Table, const GUID& KindId>
class CListMetadataItem : public CMetadataItem {
public:
    // Takes the list.
    explicit CListMetadataItem(Entry* list) : CMetadataItem(KindId, list) {}
    // A new list of deep copies of the table.
    explicit CListMetadataItem(const Table& table) : CMetadataItem(KindId, table.ToEntryList()) {}

    Entry* GetList() const { return static_cast<Entry*>(m_payload); }

    // Takes the entry and links it behind the last one.
    void AppendToList(Entry* entry)
    {
        entry->next = nullptr;
        Entry* last = GetList();
        if (last == nullptr) {
            m_payload = entry;
            return;
        }
        while (NextOf(last) != nullptr)
            last = NextOf(last);
        last->next = entry;
    }

protected:
    ~CListMetadataItem() override
    {
        FreeEntryList(GetList());
        m_payload = nullptr;
    }
};

using CExifMetadataItem = CListMetadataItem<ExifMetadataItem, ExifMetadata, MD_TYPE_EXIF>;
using CMediaMetadataItem = CListMetadataItem<MediaMetadataItem, MediaMetadata, MD_TYPE_MEDIA>;
using CIptcMetadataItem = CListMetadataItem<IptcMetadataItem, IptcMetadata, MD_TYPE_IPTC>;
using CQelMetadataItem = CListMetadataItem<QelMetadataItem, QelMetadata, MD_TYPE_QEL>;

} // namespace metadata
