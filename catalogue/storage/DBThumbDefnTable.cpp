#include "catalogue/storage/DBThumbDefnTable.h"

#include "catalogue/storage/DBResult.h"
#include "platform/xbase/Errors.h"

DBTableSchema CDBThumbDefnTable::Schema() {
    using namespace dbschema;
    return {"ThumbDefn",
            {AutoId("THM_DEF_ID"), Int("WIDTH"), Int("HEIGHT"), Int("QUALITY"), Int("DIB_TYPE"), Stamp()},
            IdTags("THM_DEF_ID")};
}

int CDBThumbDefnTable::GetRecordList(std::vector<CDBThumbDefnRec>& out) {
    return ForEachRow("ID_ND_TAG", [&] {
        CDBThumbDefnRec& rec = out.emplace_back();
        rec.m_ID = ReadInt64("THM_DEF_ID");
        rec.m_TS = ReadTimestamp("TS");
        rec.m_Width = int(ReadInt64("WIDTH"));
        rec.m_Height = int(ReadInt64("HEIGHT"));
        rec.m_Quality = int(ReadInt64("QUALITY"));
        rec.m_DIBType = int(ReadInt64("DIB_TYPE"));
        return dbresult::kDone;
    });
}

int CDBThumbDefnTable::AddRecord(CDBThumbDefnRec& rec) {
    xb::Table* t = GetData();
    if (!t)
        return dbresult::kNoEngine;
    DisableAutoNumbering(true);
    const int code = Guard([&] {
        if (const int started = t->appendStart(); started != xb::kSuccess)
            return started;
        t->setInt64("THM_DEF_ID", rec.m_ID);
        t->setInt64("WIDTH", rec.m_Width);
        t->setInt64("HEIGHT", rec.m_Height);
        t->setInt64("QUALITY", rec.m_Quality);
        t->setInt64("DIB_TYPE", rec.m_DIBType);
        return t->append();
    });
    DisableAutoNumbering(false);
    if (code == dbresult::kDone)
        rec.m_TS = ReadTimestamp("TS");
    return code;
}
