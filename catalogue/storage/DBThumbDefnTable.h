#pragma once
// "ThumbDefn": the thumbnail definitions, one thumbnail table "Thumb<ID>" each.

#include "catalogue/records/DBThumbDefnRec.h"
#include "catalogue/storage/DBTableBase.h"

#include <vector>

class CDBThumbDefnTable : public CDBTableBase {
public:
    explicit CDBThumbDefnTable(CDBConnectionCore& core) : CDBTableBase(core, Schema()) {}
    static DBTableSchema Schema();

    // Every live definition in ID order.
    int GetRecordList(std::vector<CDBThumbDefnRec>& out);
    // Appends a definition with the ID it brings; its new TS goes into `rec`.
    int AddRecord(CDBThumbDefnRec& rec);
};
