#pragma once
// IPTC datasets of a picture: record 2 of the IIM standard plus record 99, our
// extension for IPTC Core values that IIM lacks. Values are UTF-8.

#include "imaging/metadata/iptc/TextNode.h"
#include "imaging/metadata/model/EntryTable.h"

#include <string>
#include <vector>

namespace metadata {

constexpr LONG IptcKey(int record, int dataset) { return LONG((DWORD(dataset) << 16) | DWORD(record)); }

class IptcMetadataItem : public TextNode {
public:
    using TextNode::TextNode;

    static IptcMetadataItem* ConstructCopy(const IptcMetadataItem& source) { return new IptcMetadataItem(source); }

    int Record() const { return key & 0xFFFF; }
    int Dataset() const { return int(DWORD(key) >> 16); }

    bool GetDisplayText(std::u16string& out, std::size_t capacity) const;
    bool GetTextJoined(std::u16string& out, std::size_t capacity) const;
    bool GetTexts(std::vector<std::u16string>& out) const;
    bool GetDate(SYSTEMTIME& out) const;
    bool GetTime(SYSTEMTIME& out, int& zoneMinutes) const;

    bool SetText(std::u16string_view text);
    bool SetTexts(const std::vector<std::u16string>& texts);
    bool SetDateTime(const SYSTEMTIME& time, int zoneMinutes);

    // Bytes a value may take: the dataset's own limit, or with `wide` the
    // looser limit used for text typed by users; 0 for unknown datasets.
    std::size_t GetMaxLength(bool wide) const;
    bool IsRepeatable() const;
    bool IsDateDataset() const;
    bool IsTimeDataset() const;
};

class IptcMetadata : public EntryTable<IptcMetadataItem> {
public:
    using EntryTable::EntryTable;
};

} // namespace metadata
