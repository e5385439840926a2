#pragma once
// Starting a location look-up: a worker thread, registered with the
// process-wide worker registry under its thread id so that the look-up's
// progress window can ask it to stop, runs the look-up procedure on a job of
// its own.

#include "catalogue/entries/DirRefTable.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

class CGeoLookupReceiver;
class CLocationLookupJob;

// The look-up itself, run on the worker: it builds the request from the
// job's entries, asks the service and stores the answer, asking the job
// between its steps whether it should stop. It borrows the job; the worker
// destroys the job when the procedure returns or throws.
using LocationLookupProc = DWORD (*)(CLocationLookupJob& job);

// The worker's thread id, or 0 when nothing was started: the process-wide
// registry does not exist yet, the receiver or the procedure is null, or the
// thread could not be created or started. The text and the entries are the
// worker's from now on either way.
DWORD StartLocationLookup(CString text, CDirRefTable entries, CGeoLookupReceiver* receiver,
                          LocationLookupProc procedure);
