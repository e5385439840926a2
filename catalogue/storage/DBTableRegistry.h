#pragma once
// Every table object the table managers of the process have made, under one
// lock. Empty at start-up; objects still registered when the process ends are
// deleted then, so that their files are flushed and closed.

#include <cstddef>
#include <mutex>
#include <set>

class CDBTableBase;

class CDBTableRegistry {
public:
    ~CDBTableRegistry();

    void Register(CDBTableBase* table);
    void Unregister(CDBTableBase* table);
    std::size_t GetCount();

    static CDBTableRegistry& Instance();

private:
    std::mutex m_lock;
    std::set<CDBTableBase*> m_tables;
};
