#pragma once
// One thumbnail definition: the size, quality and pixel type of the thumbnails
// kept in the thumbnail table of that definition.

#include "catalogue/records/DBTimestamp.h"
#include "platform/types/WinTypes.h"

class CDBThumbDefnRec {
public:
    virtual ~CDBThumbDefnRec() = default;

    LONGLONG m_ID = 0;
    CDBTimestamp m_TS;
    int m_Width = 0;
    int m_Height = 0;
    int m_Quality = 0;
    int m_DIBType = 0;
};
