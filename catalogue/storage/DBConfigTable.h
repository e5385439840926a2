#pragma once
// "Config": one row with the version of the catalogue's layout.

#include "catalogue/records/DBConfigRec.h"
#include "catalogue/storage/DBTableBase.h"

class CDBConfigTable : public CDBTableBase {
public:
    explicit CDBConfigTable(CDBConnectionCore& core) : CDBTableBase(core, Schema()) {}
    static DBTableSchema Schema();

    // The first row; 1015 with the engine's text when there is none.
    int Read(CDBConfigRec& rec);
    // Replaces every row by one holding `rec`.
    int Write(const CDBConfigRec& rec);
};
