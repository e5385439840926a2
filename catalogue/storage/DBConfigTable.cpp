#include "catalogue/storage/DBConfigTable.h"

#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "platform/xbase/Errors.h"

DBTableSchema CDBConfigTable::Schema() {
    using namespace dbschema;
    return {"Config", {Int("MAJOR_VER"), Int("MINOR_VER"), Int("PATCH_VER"), Stamp()}, {}};
}

int CDBConfigTable::Read(CDBConfigRec& rec) {
    xb::Table* t = GetData();
    if (!t)
        return dbresult::kNoEngine;
    if (const int code = t->selectTag(""); code != xb::kSuccess)
        return MapEngineCode(code);
    const int code = t->top();
    if (code < 0)
        return MapEngineCode(code);
    if (t->eof()) {
        Core().GetEngine()->setError(xb::kErrData, "the Config table holds no version");
        return MapEngineCode(xb::kErrData);
    }
    rec.m_MajorVer = int(ReadInt64("MAJOR_VER"));
    rec.m_MinorVer = int(ReadInt64("MINOR_VER"));
    rec.m_PatchVer = int(ReadInt64("PATCH_VER"));
    return dbresult::kDone;
}

int CDBConfigTable::Write(const CDBConfigRec& rec) {
    xb::Table* t = GetData();
    if (!t)
        return dbresult::kNoEngine;
    if (GetRecordCount() != 0)
        if (const int code = DeleteAllRecords(); code != dbresult::kDone)
            return code;
    return Guard([&] {
        if (const int code = t->appendStart(); code != xb::kSuccess)
            return code;
        t->setInt64("MAJOR_VER", rec.m_MajorVer);
        t->setInt64("MINOR_VER", rec.m_MinorVer);
        t->setInt64("PATCH_VER", rec.m_PatchVer);
        return t->append();
    });
}
