#pragma once
// What a location look-up worker is given: the caller's text, its own copy of
// the entries to look up, the stop token under which the worker is registered
// with the process-wide worker registry, and the caller's receiver of the
// results. The job belongs to the worker; when it ends, destroying the job
// leaves the registry, so that a window waiting for the worker to stop is
// released.

#include "catalogue/entries/DirRefTable.h"
#include "core/threads/ThreadPool.h"
#include "platform/text/CString.h"

// Lives with the window that started the look-up; only the worker uses it.
class CGeoLookupReceiver;

class CLocationLookupJob {
public:
    CLocationLookupJob(CString text, CDirRefTable entries, CThreadPool::Token stopToken,
                       CGeoLookupReceiver* receiver);
    CLocationLookupJob(const CLocationLookupJob&) = delete;
    CLocationLookupJob& operator=(const CLocationLookupJob&) = delete;
    // Forgets the receiver and detaches the stop token from the registry.
    ~CLocationLookupJob();

    const CString& GetText() const noexcept { return m_text; }
    const CDirRefTable& GetEntries() const noexcept { return m_entries; }
    const CThreadPool::Token& GetStopToken() const noexcept { return m_stopToken; }
    CGeoLookupReceiver* GetReceiver() const noexcept { return m_receiver; }
    // The worker asks between its steps.
    bool IsQuitRequested() const noexcept { return m_stopToken && m_stopToken->IsQuitRequested(); }

private:
    CString m_text;
    CDirRefTable m_entries;
    CThreadPool::Token m_stopToken;
    CGeoLookupReceiver* m_receiver;
};
