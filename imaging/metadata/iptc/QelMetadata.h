#pragma once
// The system's own metadata fields (develop settings, rating, keywords ...),
// held as UTF-8 text nodes keyed by field number.

#include "imaging/metadata/iptc/TextNode.h"
#include "imaging/metadata/model/EntryTable.h"

#include <string>
#include <vector>

namespace metadata {

enum QelField : LONG {
    QEL_DEVELOP_SETTINGS = 1,
    QEL_CAPTION = 2,
    QEL_DATE_TIME = 3,
    QEL_AUTHOR = 4,
    QEL_RATING = 5,
    QEL_TAGGED = 6,
    QEL_NOTES = 7,
    QEL_KEYWORDS = 8,
    QEL_CATEGORIES = 9,
    QEL_IMAGE_EDITED = 10,
    QEL_RAW_SETTINGS_USED = 11,
    QEL_GPS_LATITUDE_EXISTS = 12,
    QEL_GPS_LONGITUDE_EXISTS = 13,
    QEL_COLOR_LABEL = 14,
    QEL_COLLECTIONS = 15,
    QEL_SNAPSHOTS = 16,
};

// Longer own texts are cut here (at a character boundary).
inline constexpr std::size_t MaxOwnTextLength = 20480000;

class QelMetadataItem : public TextNode {
public:
    using TextNode::TextNode;

    static QelMetadataItem* ConstructCopy(const QelMetadataItem& source) { return new QelMetadataItem(source); }

    bool GetText(std::string& out, std::size_t capacity) const;
    bool GetTexts(std::vector<std::u16string>& out) const;
    bool GetInt(int& out) const;

    bool SetTextW(std::u16string_view text);
    bool SetText(const char* text);
    bool SetTextCopy(const char* text);
    bool SetTextsW(const std::vector<std::u16string>& texts);
    bool SetTextsFromXmp(const std::vector<std::string>& texts);
    bool SetBool(bool flag);

    bool IsBoolField() const;
};

class QelMetadata : public EntryTable<QelMetadataItem> {
public:
    using EntryTable::EntryTable;
};

} // namespace metadata
