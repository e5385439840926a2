#include "core/observer/Observable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Call {
    std::string observer;
    Observable* subject;
    UpdateType* hint;
    friend bool operator==(const Call&, const Call&) = default;
};

class RecordingObserver : public Observer {
public:
    RecordingObserver(std::string name, std::vector<Call>& calls) : m_name(std::move(name)), m_calls(calls) {}

    std::function<void(Observable*)> onUpdate;

    LONG Update(Observable* subject, UpdateType* hint) override
    {
        m_calls.push_back({m_name, subject, hint});
        if (onUpdate)
            onUpdate(subject);
        return 1;
    }

private:
    std::string m_name;
    std::vector<Call>& m_calls;
};

std::vector<std::string> Names(const std::vector<Call>& calls)
{
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.observer);
    return names;
}

TEST(Observable, NotifiesInRegistrationOrderWithSubjectAndHint)
{
    std::vector<Call> calls;
    RecordingObserver a("A", calls), b("B", calls), c("C", calls);
    Observable subject;
    subject.NotifyObservers(nullptr);
    EXPECT_TRUE(calls.empty());
    for (Observer* o : {&a, &b, &c})
        ASSERT_TRUE(subject.AddObserver(o));

    UpdateType hint(42);
    subject.NotifyObservers(&hint);
    EXPECT_EQ(calls, (std::vector<Call>{{"A", &subject, &hint}, {"B", &subject, &hint}, {"C", &subject, &hint}}));
}

TEST(Observable, ChangedFlagGatesNotifyIfChanged)
{
    std::vector<Call> calls;
    RecordingObserver a("A", calls);
    Observable subject;
    subject.AddObserver(&a);

    subject.NotifyObserversIfChanged(nullptr);
    EXPECT_TRUE(calls.empty()) << "nothing changed";
    EXPECT_FALSE(subject.SetChanged());
    EXPECT_TRUE(subject.SetChanged()) << "returns the previous flag";
    subject.NotifyObserversIfChanged(nullptr);
    subject.NotifyObserversIfChanged(nullptr);
    EXPECT_EQ(calls.size(), 1u) << "the flag is cleared by the notification";
    EXPECT_FALSE(subject.HasChanged());
    subject.SetChanged();
    EXPECT_TRUE(subject.ClearChanged());
    EXPECT_FALSE(subject.HasChanged());
}

TEST(Observable, RemoveTakesOneRegistrationAtATime)
{
    std::vector<Call> calls;
    RecordingObserver a("A", calls), b("B", calls);
    Observable subject;
    EXPECT_FALSE(subject.RemoveObserver(&a));
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&a);
    EXPECT_EQ(subject.CountObservers(), 3u);
    EXPECT_TRUE(subject.RemoveObserver(&a));
    subject.NotifyObservers(nullptr);
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(subject.RemoveAll());
    EXPECT_EQ(subject.CountObservers(), 0u);
}

TEST(Observable, ObserversMayCallBackIntoTheSubjectDuringANotification)
{
    std::vector<Call> calls;
    RecordingObserver a("A", calls), b("B", calls), c("C", calls), late("late", calls);
    Observable subject;
    for (Observer* o : {&a, &b, &c})
        subject.AddObserver(o);
    bool nested = false;
    a.onUpdate = [&](Observable* s) {
        s->RemoveObserver(&b);
        s->AddObserver(&late);
        if (!nested) {
            nested = true;
            s->NotifyObservers(nullptr);
        }
    };
    subject.NotifyObservers(nullptr);
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"A", "A", "C", "late", "C"}))
        << "the removed observer is skipped, the added one joins the nested walk only";
    EXPECT_EQ(subject.CountObservers(), 4u) << "A, C and late twice";
}

TEST(Observable, DestroyedObserverLeavesEverySubject)
{
    std::vector<Call> calls;
    Observable first, second;
    RecordingObserver stays("stays", calls);
    {
        RecordingObserver gone("gone", calls);
        first.AddObserver(&gone);
        first.AddObserver(&stays);
        second.AddObserver(&gone);
        second.AddObserver(&gone);
    }
    EXPECT_EQ(first.CountObservers(), 1u);
    EXPECT_EQ(second.CountObservers(), 0u);
    first.NotifyObservers(nullptr);
    second.NotifyObservers(nullptr);
    EXPECT_EQ(Names(calls), std::vector<std::string>{"stays"});
}

TEST(Observable, ObserverOutlivingItsSubjectEndsCleanly)
{
    std::vector<Call> calls;
    auto observer = std::make_unique<RecordingObserver>("A", calls);
    {
        Observable subject;
        subject.AddObserver(observer.get());
    }
    observer.reset();
    SUCCEED();
}

TEST(Observable, ThreadsRegisteringAndNotifyingTogetherNeverOverlapANotification)
{
    Observable subject;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    class Counting : public Observer {
    public:
        Counting(std::atomic<int>& inside, std::atomic<bool>& overlapped) : m_inside(inside), m_overlapped(overlapped) {}
        LONG Update(Observable*, UpdateType*) override
        {
            if (++m_inside > 1)
                m_overlapped = true;
            --m_inside;
            return 1;
        }

    private:
        std::atomic<int>& m_inside;
        std::atomic<bool>& m_overlapped;
    };
    Counting permanent(inside, overlapped);
    subject.AddObserver(&permanent);

    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                subject.NotifyObservers(nullptr);
        });
    threads.emplace_back([&] {
        for (int i = 0; i < 500; ++i) {
            // Notified from other threads, so it leaves before its own parts go.
            Counting transient(inside, overlapped);
            subject.AddObserver(&transient);
            subject.RemoveObserver(&transient);
        }
    });
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(subject.CountObservers(), 1u);
}

} // namespace
