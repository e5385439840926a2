#include "catalogue/storage/DBTableRegistry.h"

#include "catalogue/storage/DBTableBase.h"

CDBTableRegistry::~CDBTableRegistry() {
    for (CDBTableBase* table : m_tables)
        delete table;
}

void CDBTableRegistry::Register(CDBTableBase* table) {
    std::lock_guard lock(m_lock);
    m_tables.insert(table);
}

void CDBTableRegistry::Unregister(CDBTableBase* table) {
    std::lock_guard lock(m_lock);
    m_tables.erase(table);
}

std::size_t CDBTableRegistry::GetCount() {
    std::lock_guard lock(m_lock);
    return m_tables.size();
}

CDBTableRegistry& CDBTableRegistry::Instance() {
    static CDBTableRegistry registry;
    return registry;
}
