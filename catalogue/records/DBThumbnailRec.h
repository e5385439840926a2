#pragma once
// One stored thumbnail: a row of the thumbnail table of one definition, with
// the encoded bytes it owns.

#include "catalogue/records/DBTimestamp.h"
#include "platform/types/WinTypes.h"

#include <vector>

class CDBThumbnailRec {
public:
    virtual ~CDBThumbnailRec() = default;

    // Replaces the bytes held by a copy of `length` bytes.
    void SetData(const BYTE* bytes, int length) { m_data.assign(bytes, bytes + (length > 0 ? length : 0)); }
    // None when empty.
    const BYTE* GetData() const noexcept { return m_data.empty() ? nullptr : m_data.data(); }
    int GetSize() const noexcept { return static_cast<int>(m_data.size()); }
    void FreeData() noexcept { std::vector<BYTE>().swap(m_data); }

    LONGLONG m_ThumbID = 0;
    LONGLONG m_DefnID = 0;   // the definition whose table holds the row
    LONGLONG m_AssetID = 0;
    CDBTimestamp m_TS;
    int m_Width = 0;
    int m_Height = 0;
    int m_Quality = 0;
    int m_CRC = 0;
    int m_ClrTrfm = 0;
    BYTE m_IsEmbed = 0;

private:
    std::vector<BYTE> m_data;
};
