#pragma once
// Which field of an asset record each column of the asset row holds, and the
// bit of the record's 64-bit masks that selects it: the one place where the
// record and the row meet, so that every column is read and written alike.

#include "catalogue/records/DBAssetRec.h"

#include <span>

class CDBTableBase;

struct DBAssetColumn {
    int bit;
    const char* name;
    // The column of the table's current row into the record's field.
    void (*read)(const CDBTableBase& table, const char* column, CDBAssetRec& rec);
    // The record's field into the column of the current row; an engine code.
    int (*write)(CDBTableBase& table, const char* column, const CDBAssetRec& rec);
};

namespace dbasset {

std::span<const DBAssetColumn> Columns();
// The bits that select a column; the join counts, the has-text indicator and
// the folder path are no columns of the row.
ULONGLONG ColumnMask();
// The masked columns of the current row into the record.
void ReadColumns(const CDBTableBase& table, ULONGLONG mask, CDBAssetRec& rec);
// The masked fields into the current row; the first failing engine code.
int WriteColumns(CDBTableBase& table, ULONGLONG mask, const CDBAssetRec& rec);

} // namespace dbasset
