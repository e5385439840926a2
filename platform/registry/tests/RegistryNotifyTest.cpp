#include "platform/registry/tests/RegistryFixture.h"

#include "platform/sync/Event.h"
#include "platform/sync/Wait.h"

#include <dirent.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace regtest {
namespace {

// Long enough never to be reached when the change is reported; it only keeps
// a missing notification from hanging the test.
constexpr DWORD kHangGuardMs = 10'000;
constexpr DWORD kAll = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

class Event {
public:
    Event() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(m_handle); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    HANDLE Get() const { return m_handle; }
    bool Signalled(DWORD ms) const { return WaitForSingleObject(m_handle, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

class RegistryNotify : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        m_barrier = Create(u"Barrier");
    }

    // Every change made before this call has been looked at by the watcher
    // thread when it returns: the barrier key's change comes after them in the
    // one event queue of the process.
    void Settle()
    {
        Event seen;
        ASSERT_EQ(RegNotifyChangeKeyValue(m_barrier.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, seen.Get(), TRUE),
                  ERROR_SUCCESS);
        ASSERT_EQ(SetDword(m_barrier.Get(), u"Tick", 1), ERROR_SUCCESS);
        ASSERT_TRUE(seen.Signalled(kHangGuardMs));
    }

    // Whether a watch armed on `watched` is told of `change`.
    bool Notified(const Key& watched, BOOL subtree, DWORD filter, const std::function<void()>& change)
    {
        Event event;
        EXPECT_EQ(RegNotifyChangeKeyValue(watched.Get(), subtree, filter, event.Get(), TRUE), ERROR_SUCCESS);
        change();
        Settle();
        return event.Signalled(0);
    }

private:
    Key m_barrier;
};

TEST_F(RegistryNotify, TellsOfChangesInsideTheWatchedKeyOnly)
{
    struct Case {
        const char* what;
        BOOL subtree;
        DWORD filter;
        std::function<void()> change;
        bool notified;
    };
    Key parent = Create(u"Software\\P");
    Key watched = Create(u"Software\\P\\K");
    Key child = Create(u"Software\\P\\K\\Child");
    Key grandChild = Create(u"Software\\P\\K\\Child\\Grand");
    Key sibling = Create(u"Software\\P\\KSibling");
    ASSERT_EQ(SetDword(watched.Get(), u"Same", 5), ERROR_SUCCESS);
    auto set = [](const Key& key, const char16_t* name) { return [&key, name] { SetDword(key.Get(), name, 1); }; };
    auto make = [](const char16_t* path) { return [path] { Create(path); }; };
    const Case cases[] = {
        {"value of the key", FALSE, kAll, set(watched, u"V"), true},
        {"same data again", FALSE, REG_NOTIFY_CHANGE_LAST_SET, [&] { SetDword(watched.Get(), u"Same", 5); }, true},
        {"value deleted", FALSE, kAll, [&] { RegDeleteValueW(watched.Get(), u"Same"); }, true},
        {"sub-key made", FALSE, REG_NOTIFY_CHANGE_NAME, make(u"Software\\P\\K\\New"), true},
        {"sub-key deleted", FALSE, REG_NOTIFY_CHANGE_NAME, [&] { RegDeleteKeyW(watched.Get(), u"New"); }, true},
        {"value below, with subtree", TRUE, kAll, set(grandChild, u"V"), true},
        {"key made below, with subtree", TRUE, REG_NOTIFY_CHANGE_NAME, make(u"Software\\P\\K\\Child\\N"), true},
        {"value below, without subtree", FALSE, kAll, set(child, u"V"), false},
        {"key made below, without subtree", FALSE, kAll, make(u"Software\\P\\K\\Child\\M"), false},
        {"value in a sibling", TRUE, kAll, set(sibling, u"V"), false},
        {"key made in a sibling", TRUE, kAll, make(u"Software\\P\\KSibling\\S"), false},
        {"value of the parent", TRUE, kAll, set(parent, u"V"), false},
        {"value, names only", TRUE, REG_NOTIFY_CHANGE_NAME, set(watched, u"W"), false},
        {"sub-key, values only", FALSE, REG_NOTIFY_CHANGE_LAST_SET, make(u"Software\\P\\K\\Other"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Notified(watched, c.subtree, c.filter, c.change), c.notified) << c.what;
}

TEST_F(RegistryNotify, ValuesWrittenIntoANewSubKeyAreSeenWithTheSubtree)
{
    Key watched = Create(u"Software\\Fresh");
    EXPECT_TRUE(Notified(watched, TRUE, REG_NOTIFY_CHANGE_LAST_SET, [] {
        Key key = Create(u"Software\\Fresh\\New\\Deeper");
        SetDword(key.Get(), u"V", 1);
    }));
}

TEST_F(RegistryNotify, ANotificationIsGivenOnceUntilAskedForAgain)
{
    Key key = Create(u"Software\\Once");
    Event event;
    ASSERT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, kAll, event.Get(), TRUE), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"V", 1), ERROR_SUCCESS);
    ASSERT_TRUE(event.Signalled(kHangGuardMs));
    ASSERT_TRUE(ResetEvent(event.Get()));
    ASSERT_EQ(SetDword(key.Get(), u"V", 2), ERROR_SUCCESS);
    Settle();
    EXPECT_FALSE(event.Signalled(0));
    ASSERT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, kAll, event.Get(), TRUE), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"V", 3), ERROR_SUCCESS);
    EXPECT_TRUE(event.Signalled(kHangGuardMs));
}

TEST_F(RegistryNotify, DeletingTheKeyOrClosingTheHandleEndsTheWait)
{
    Key parent = Create(u"Software\\End");
    Key doomed = Create(u"Software\\End\\Doomed");
    Key closed = Create(u"Software\\End\\Closed");
    Event deleted, closing;
    ASSERT_EQ(RegNotifyChangeKeyValue(doomed.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, deleted.Get(), TRUE),
              ERROR_SUCCESS);
    ASSERT_EQ(RegNotifyChangeKeyValue(closed.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, closing.Get(), TRUE),
              ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyW(parent.Get(), u"Doomed"), ERROR_SUCCESS);
    EXPECT_TRUE(deleted.Signalled(kHangGuardMs));
    EXPECT_FALSE(closing.Signalled(0));
    closed = Key();
    EXPECT_TRUE(closing.Signalled(0));
    // Asking again on the deleted key is refused.
    Event again;
    EXPECT_EQ(RegNotifyChangeKeyValue(doomed.Get(), FALSE, kAll, again.Get(), TRUE), ERROR_KEY_DELETED);
}

TEST_F(RegistryNotify, AWaitWithoutEventReturnsAfterTheChange)
{
    Key key = Create(u"Software\\Blocking");
    std::thread writer([] {
        Key other = Open(u"Software\\Blocking", KEY_SET_VALUE);
        // Keeps writing until the waiting thread has returned and deleted the value.
        for (DWORD i = 0;; ++i) {
            if (SetDword(other.Get(), u"V", i) != ERROR_SUCCESS)
                return;
            Key probe = Open(u"Software\\Blocking", KEY_READ);
            if (GetBytes(probe.Get(), u"Done").size() == 4)
                return;
            std::this_thread::yield();
        }
    });
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, nullptr, FALSE), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key.Get(), u"Done", 1), ERROR_SUCCESS);
    writer.join();
}

TEST_F(RegistryNotify, RefusesBadArgumentsAndHandlesWithoutNotifyRight)
{
    Create(u"Software\\Args");
    Key key = Open(u"Software\\Args", KEY_QUERY_VALUE);
    Key notify = Open(u"Software\\Args", KEY_NOTIFY);
    Event event;
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, kAll, event.Get(), TRUE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegNotifyChangeKeyValue(notify.Get(), FALSE, 0, event.Get(), TRUE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegNotifyChangeKeyValue(notify.Get(), FALSE, 0x100, event.Get(), TRUE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegNotifyChangeKeyValue(notify.Get(), FALSE, kAll, nullptr, TRUE), ERROR_INVALID_PARAMETER);
}

int InotifyInstances()
{
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (const dirent* entry = readdir(dir)) {
        char target[256] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::string(target) == "anon_inode:inotify")
            ++count;
    }
    closedir(dir);
    return count;
}

TEST_F(RegistryNotify, ManyWatchersShareOneInotifyInstance)
{
    // More waits than the per-user limit of instances (128) could serve one by one.
    constexpr int kWatchers = 200;
    std::vector<Key> keys;
    std::vector<std::unique_ptr<Event>> events;
    for (int i = 0; i < kWatchers; ++i) {
        keys.push_back(Create(u"Software\\Many\\K" + std::u16string(1, char16_t(u'A' + i % 26)) +
                              std::u16string(1, char16_t(u'A' + i / 26))));
        events.push_back(std::make_unique<Event>());
        ASSERT_EQ(RegNotifyChangeKeyValue(keys.back().Get(), TRUE, kAll, events.back()->Get(), TRUE), ERROR_SUCCESS);
    }
    EXPECT_EQ(InotifyInstances(), 1);
    for (int i = 0; i < kWatchers; ++i)
        ASSERT_EQ(SetDword(keys[i].Get(), u"V", 1), ERROR_SUCCESS);
    for (const auto& event : events)
        EXPECT_TRUE(event->Signalled(kHangGuardMs));
}

} // namespace
} // namespace regtest
