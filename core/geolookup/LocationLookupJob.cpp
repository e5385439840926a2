#include "core/geolookup/LocationLookupJob.h"

#include <utility>

CLocationLookupJob::CLocationLookupJob(CString text, CDirRefTable entries, CThreadPool::Token stopToken,
                                       CGeoLookupReceiver* receiver)
    : m_text(std::move(text)), m_entries(std::move(entries)), m_stopToken(std::move(stopToken)),
      m_receiver(receiver)
{
}

CLocationLookupJob::~CLocationLookupJob()
{
    if (!m_stopToken)
        return;
    m_receiver = nullptr;
    m_stopToken->Detach();
    m_stopToken.reset();
}
