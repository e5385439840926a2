#pragma once
// The catalogue version kept in the Config table.

struct CDBConfigRec {
    int m_MajorVer = 0;
    int m_MinorVer = 0;
    int m_PatchVer = 0;
};
