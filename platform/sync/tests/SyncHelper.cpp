// The second process of the tests of named objects. Commands:
//   hold-mutex NAME          takes the mutex, prints "new"/"existed" and
//                            "held", then keeps it until its input ends and
//                            exits without releasing it
//   wait-mutex NAME MS       prints "new"/"existed", waits MS ms for the mutex
//                            and releases it
//   take-semaphore NAME MS   opens the semaphore, prints "waiting" and waits
//                            MS ms for a count; exits without giving it back
//   release-semaphore NAME   opens the semaphore, releases one count and
//                            prints "previous N"
//   set-event NAME           creates the auto-reset event, prints
//                            "new"/"existed" and sets it
// Exit codes: 0 taken or done, 1 timed out, 2 wait failed, 3 cannot open,
// 4 release refused (its error code printed), 5 bad command line.

#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"
#include "platform/text/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

int ExitForWait(DWORD result)
{
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
        return 0;
    return result == WAIT_TIMEOUT ? 1 : 2;
}

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void WaitForEndOfInput()
{
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

ScopedHandle CreateMutexReporting(const std::u16string& name)
{
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    if (mutex)
        Say(GetLastError() == ERROR_ALREADY_EXISTS ? "existed" : "new");
    return mutex;
}

ScopedHandle OpenSemaphoreReporting(const std::u16string& name)
{
    ScopedHandle semaphore(OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str()));
    if (!semaphore)
        Say("missing " + std::to_string(GetLastError()));
    return semaphore;
}

int HoldMutex(const std::u16string& name)
{
    const ScopedHandle mutex = CreateMutexReporting(name);
    if (!mutex || WaitForSingleObject(mutex.get(), INFINITE) != WAIT_OBJECT_0)
        return 3;
    Say("held");
    WaitForEndOfInput();
    return 0;
}

int WaitMutex(const std::u16string& name, DWORD milliseconds)
{
    const ScopedHandle mutex = CreateMutexReporting(name);
    if (!mutex)
        return 3;
    const int result = ExitForWait(WaitForSingleObject(mutex.get(), milliseconds));
    if (result == 0)
        ReleaseMutex(mutex.get());
    return result;
}

int TakeSemaphore(const std::u16string& name, DWORD milliseconds)
{
    const ScopedHandle semaphore = OpenSemaphoreReporting(name);
    if (!semaphore)
        return 3;
    Say("waiting");
    return ExitForWait(WaitForSingleObject(semaphore.get(), milliseconds));
}

int ReleaseOneCount(const std::u16string& name)
{
    const ScopedHandle semaphore = OpenSemaphoreReporting(name);
    if (!semaphore)
        return 3;
    LONG previous = 0;
    if (!ReleaseSemaphore(semaphore.get(), 1, &previous)) {
        Say("error " + std::to_string(GetLastError()));
        return 4;
    }
    Say("previous " + std::to_string(previous));
    return 0;
}

int SetNamedEvent(const std::u16string& name)
{
    const ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    if (!event)
        return 3;
    Say(GetLastError() == ERROR_ALREADY_EXISTS ? "existed" : "new");
    return SetEvent(event.get()) ? 0 : 4;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 5;
    const std::string command = argv[1];
    const std::u16string name = text::ToUtf16(argv[2]);
    const DWORD milliseconds = argc > 3 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)) : 0;
    if (command == "hold-mutex")
        return HoldMutex(name);
    if (command == "wait-mutex")
        return WaitMutex(name, milliseconds);
    if (command == "take-semaphore")
        return TakeSemaphore(name, milliseconds);
    if (command == "release-semaphore")
        return ReleaseOneCount(name);
    if (command == "set-event")
        return SetNamedEvent(name);
    return 5;
}
