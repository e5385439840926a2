#include "platform/sync/Event.h"
#include "platform/sync/FdWaitObject.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"
#include "platform/sync/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {

void Post(int eventFd)
{
    const std::uint64_t one = 1;
    ASSERT_EQ(write(eventFd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
}

TEST(FdWaitObject, SignalledWhileReadableAndUntouchedByWaits)
{
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ScopedHandle object(CreateFdWaitObject(fd));
    EXPECT_EQ(WaitForSingleObject(object.get(), 0), WAIT_TIMEOUT);
    Post(fd);
    EXPECT_EQ(WaitForSingleObject(object.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(object.get(), 0), WAIT_OBJECT_0) << "a wait does not read the descriptor";
    std::uint64_t count = 0;
    ASSERT_EQ(read(fd, &count, sizeof count), static_cast<ssize_t>(sizeof count));
    EXPECT_EQ(WaitForSingleObject(object.get(), 0), WAIT_TIMEOUT);
}

class FdAmongEvents : public ::testing::TestWithParam<bool> {};

// The sleeping waiter is woken by whichever source fires.
TEST_P(FdAmongEvents, WaitForAnyWakesForTheSourceThatFired)
{
    const bool fireDescriptor = GetParam();
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ScopedHandle object(CreateFdWaitObject(fd));
    ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const HANDLE handles[] = {event.get(), object.get()};
    std::thread firer([&] {
        if (fireDescriptor)
            Post(fd);
        else
            SetEvent(event.get());
    });
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 10000), fireDescriptor ? WAIT_OBJECT_0 + 1 : WAIT_OBJECT_0);
    firer.join();
}

INSTANTIATE_TEST_SUITE_P(Waits, FdAmongEvents, ::testing::Bool());

TEST(FdWaitObject, WaitForAllNeedsTheDescriptorToo)
{
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ScopedHandle object(CreateFdWaitObject(fd));
    ScopedHandle event(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    const HANDLE handles[] = {event.get(), object.get()};
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0) << "the event was given back";
    SetEvent(event.get());
    std::thread poster([&] { Post(fd); });
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 10000), WAIT_OBJECT_0);
    poster.join();
}

TEST(FdWaitObject, ClosedPipeSignalsSoTheOwnerSeesTheEnd)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    ScopedHandle object(CreateFdWaitObject(ends[0]));
    EXPECT_EQ(WaitForSingleObject(object.get(), 0), WAIT_TIMEOUT);
    std::thread closer([&] { close(ends[1]); });
    EXPECT_EQ(WaitForSingleObject(object.get(), 10000), WAIT_OBJECT_0);
    closer.join();
}

TEST(FdWaitObject, ChangeNotificationWakesTheWaiter)
{
    TempDir folder;
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_GE(inotify_add_watch(fd, folder.Path().c_str(), IN_CREATE), 0);
    ScopedHandle object(CreateFdWaitObject(fd));
    std::thread writer([&] { std::ofstream(folder.Path() / "new.jpg") << "x"; });
    EXPECT_EQ(WaitForSingleObject(object.get(), 10000), WAIT_OBJECT_0);
    writer.join();
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    EXPECT_STREQ(reinterpret_cast<const inotify_event*>(buffer)->name, "new.jpg");
}

TEST(FdWaitObject, OwnsTheDescriptor)
{
    EXPECT_EQ(CreateFdWaitObject(-1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    const int fd = eventfd(0, EFD_CLOEXEC);
    HANDLE object = CreateFdWaitObject(fd);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<FdWaitObject*>(object)->Fd(), fd);
    CloseHandle(object);
    errno = 0;
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

} // namespace
