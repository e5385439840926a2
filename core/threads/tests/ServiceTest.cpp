#include "core/threads/Service.h"

#include "core/threads/tests/ThreadTestSupport.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace threadtest;

constexpr ULONG_PTR kWork = 101;
constexpr ULONG_PTR kThrow = 102;

// Records what it handles. In the worker models it answers the requester
// first and then holds the worker until the gate opens, as the asynchronous
// users do.
class RecordingService : public Service {
public:
    RecordingService(DWORD model, DWORD workers, LONG answer = 7) : Service(u"TestService", model, workers), m_answer(answer)
    {
        OpenGate();
    }
    ~RecordingService() override { Stop(); }

    void CloseGate()
    {
        std::lock_guard lock(m_mutex);
        m_gate = std::promise<void>();
        m_opened = m_gate.get_future().share();
    }
    void OpenGate() { m_gate.set_value(); }

    std::vector<ULONG_PTR> Handled() const
    {
        std::lock_guard lock(m_mutex);
        return m_handled;
    }
    std::size_t DistinctWorkers() const
    {
        std::lock_guard lock(m_mutex);
        return m_workers.size();
    }

    std::atomic<bool> startResult{true};
    std::atomic<int> workersEnded{0};

protected:
    bool OnStart() override { return startResult; }
    void OnWorkerEnd() override { ++workersEnded; }

    LONG HandleRequest(DWORD requester, DWORD count, const ULONG_PTR* arguments) override
    {
        if (arguments[0] == kThrow)
            throw std::runtime_error("handler failed");
        std::shared_future<void> opened;
        {
            std::lock_guard lock(m_mutex);
            m_handled.push_back(count > 1 ? arguments[1] : 0);
            m_workers.insert(ThreadLib::GetCurrentThreadId());
            opened = m_opened;
        }
        if (GetFrontDeskThreadId() == ThreadLib::GetCurrentThreadId())
            return m_answer;
        ThreadLib::ThreadMessage reply;
        reply.code = m_answer;
        ThreadLib::ReplyThreadMessageFor(requester, GetFrontDeskThreadId(), reply);
        opened.wait();
        return 0;
    }

private:
    const LONG m_answer;
    mutable std::mutex m_mutex;
    std::vector<ULONG_PTR> m_handled;
    std::set<DWORD> m_workers;
    std::promise<void> m_gate;
    std::shared_future<void> m_opened = m_gate.get_future().share();
};

class ServiceTest : public LibraryTest {
protected:
    // Posts from a new library thread, one after the other, so that the
    // requests reach the front desk in this order.
    void PostInOrder(Service& service, std::initializer_list<ULONG_PTR> tags)
    {
        for (ULONG_PTR tag : tags) {
            m_requesters.push_back(StartThread([&service, tag, this] {
                const LONG answer = service.PostRequest({kWork, tag});
                std::lock_guard lock(m_mutex);
                m_answers.push_back(answer);
                return DWORD{0};
            }));
            ASSERT_TRUE(WaitUntilAsleep(m_requesters.back()));
        }
    }
    bool RequestersDone()
    {
        for (DWORD id : m_requesters)
            if (!WaitUntilGone(id))
                return false;
        return true;
    }
    std::vector<LONG> Answers()
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }

    std::vector<DWORD> m_requesters;
    std::mutex m_mutex;
    std::vector<LONG> m_answers;
};

TEST_F(ServiceTest, SingleThreadedDeskAnswersEveryRequestInSendOrder)
{
    RecordingService service(Service::FrontDesk_SingleThreaded, 0);
    ASSERT_TRUE(service.Start(7));
    EXPECT_TRUE(service.IsStarted());
    PostInOrder(service, {1, 2, 3});
    ASSERT_TRUE(RequestersDone());
    EXPECT_EQ(service.Handled(), (std::vector<ULONG_PTR>{1, 2, 3}));
    EXPECT_EQ(Answers(), (std::vector<LONG>{7, 7, 7}));
    EXPECT_EQ(service.PostRequest({}), 0) << "a request needs its code";
    EXPECT_TRUE(service.Stop());
    EXPECT_FALSE(service.IsStarted());
}

TEST_F(ServiceTest, SecondStartIsRefusedAndTheServiceKeepsRunning)
{
    RecordingService service(Service::FrontDesk_SingleThreaded, 0);
    ASSERT_TRUE(service.Start(7));
    EXPECT_FALSE(service.Start(7));
    EXPECT_TRUE(service.IsStarted());
    EXPECT_EQ(service.PostRequest({kWork, 1}), 7);
}

TEST_F(ServiceTest, PausedServiceRefusesRequestsButStops)
{
    RecordingService service(Service::FrontDesk_SingleThreaded, 0);
    ASSERT_TRUE(service.Start(7));
    EXPECT_TRUE(service.Pause());
    EXPECT_FALSE(service.Pause()) << "paused already";
    EXPECT_EQ(service.PostRequest({kWork, 1}), 0);
    EXPECT_TRUE(service.Handled().empty());
    EXPECT_TRUE(service.Stop());
}

TEST_F(ServiceTest, FailedStartEndsTheDeskAndStopThenReportsIt)
{
    RecordingService service(Service::MultiStaticPool, 2);
    service.startResult = false;
    EXPECT_FALSE(service.Start(7));
    EXPECT_FALSE(service.IsStarted());
    EXPECT_FALSE(service.Stop()) << "nobody answers the stop";
    EXPECT_TRUE(WaitUntil([&] { return service.workersEnded == 2; })) << "the pool was stopped all the same";
}

TEST_F(ServiceTest, RequestWhoseHandlerFailsIsNotReportedServed)
{
    RecordingService service(Service::FrontDesk_SingleThreaded, 0);
    ASSERT_TRUE(service.Start(7));
    EXPECT_EQ(service.PostRequest({kThrow}), 0);
    EXPECT_FALSE(service.Stop()) << "the desk ended with the exception";
}

TEST_F(ServiceTest, UnboundedModelRunsEachRequestOnItsOwnWorker)
{
    RecordingService service(Service::MultiUnboundedNonpool, 0);
    ASSERT_TRUE(service.Start(7));
    service.CloseGate();
    PostInOrder(service, {1, 2, 3});
    ASSERT_TRUE(RequestersDone());
    EXPECT_EQ(Answers(), (std::vector<LONG>{7, 7, 7}));
    EXPECT_EQ(service.DistinctWorkers(), 3u);
    EXPECT_EQ(service.GetBusyWorkerCount(), 3u);
    service.OpenGate();
    EXPECT_TRUE(WaitUntil([&] { return service.GetBusyWorkerCount() == 0; })) << "each worker leaves when done";
}

TEST_F(ServiceTest, BoundedModelQueuesBeyondItsLimitAndServesInOrder)
{
    RecordingService service(Service::MultiBoundedNonpool, 2);
    ASSERT_TRUE(service.Start(7));
    service.CloseGate();
    PostInOrder(service, {1, 2, 3, 4, 5});
    ASSERT_TRUE(WaitUntil([&] { return service.Handled().size() == 2; }));
    LetOthersRun();
    EXPECT_EQ(service.GetBusyWorkerCount(), 2u);
    EXPECT_EQ(service.Handled(), (std::vector<ULONG_PTR>{1, 2})) << "the others wait for a worker";

    service.OpenGate();
    ASSERT_TRUE(RequestersDone());
    auto handled = service.Handled();
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, (std::vector<ULONG_PTR>{1, 2, 3, 4, 5}));
    EXPECT_EQ(service.DistinctWorkers(), 2u);
    EXPECT_TRUE(WaitUntil([&] { return service.GetBusyWorkerCount() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return service.workersEnded == 2; })) << "workers end once the backlog is empty";
}

TEST_F(ServiceTest, BacklogIsServedFirstInFirstOut)
{
    for (DWORD model : {Service::MultiBoundedNonpool, Service::MultiStaticPool, Service::MultiBoundedDynamicPool}) {
        m_requesters.clear();
        RecordingService service(model, 1);
        ASSERT_TRUE(service.Start(7));
        service.CloseGate();
        PostInOrder(service, {1, 2, 3, 4});
        service.OpenGate();
        ASSERT_TRUE(RequestersDone());
        EXPECT_EQ(service.Handled(), (std::vector<ULONG_PTR>{1, 2, 3, 4})) << "model " << model;
    }
}

TEST_F(ServiceTest, StaticPoolHasAllItsWorkersBeforeTheFirstRequest)
{
    RecordingService service(Service::MultiStaticPool, 0);
    ASSERT_TRUE(service.Start(7));
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u + 1u + Service::kDefaultWorkerLimit) << "main, desk and 20 workers";
    EXPECT_TRUE(WaitUntil([&] { return service.GetBusyWorkerCount() == 0; }));
    EXPECT_EQ(service.PostRequest({kWork, 1}), 7);
    EXPECT_TRUE(service.Stop());
    EXPECT_EQ(service.workersEnded, static_cast<int>(Service::kDefaultWorkerLimit));
}

TEST_F(ServiceTest, DynamicPoolAddsWorkersOnlyWhenNoneIsIdle)
{
    RecordingService service(Service::MultiBoundedDynamicPool, 3);
    ASSERT_TRUE(service.Start(7));
    EXPECT_EQ(ThreadLib::GetThreadCount(), 2u) << "no worker before the first request";
    for (ULONG_PTR tag = 1; tag <= 3; ++tag) {
        EXPECT_EQ(service.PostRequest({kWork, tag}), 7);
        ASSERT_TRUE(WaitUntil([&] { return service.GetBusyWorkerCount() == 0; }));
    }
    EXPECT_EQ(service.DistinctWorkers(), 1u) << "the idle worker took every request";

    service.CloseGate();
    PostInOrder(service, {4, 5, 6, 7, 8});
    ASSERT_TRUE(WaitUntil([&] { return service.Handled().size() == 6; }));
    LetOthersRun();
    EXPECT_EQ(service.GetBusyWorkerCount(), 3u);
    EXPECT_EQ(service.Handled().size(), 6u) << "never more than three workers";
    service.OpenGate();
    ASSERT_TRUE(RequestersDone());
    EXPECT_EQ(service.Handled().size(), 8u);
    EXPECT_EQ(service.DistinctWorkers(), 3u);
}

TEST_F(ServiceTest, StopLetsTheBusyHandlerFinishAndRefusesQueuedRequests)
{
    RecordingService service(Service::MultiBoundedNonpool, 1);
    ASSERT_TRUE(service.Start(7));
    service.CloseGate();
    PostInOrder(service, {1, 2});
    std::thread opener([&] {
        LetOthersRun();
        service.OpenGate();
    });
    EXPECT_TRUE(service.Stop());
    opener.join();
    ASSERT_TRUE(RequestersDone());
    EXPECT_EQ(Answers(), (std::vector<LONG>{7, 0})) << "the queued request was not served";
    EXPECT_EQ(service.Handled(), (std::vector<ULONG_PTR>{1}));
    EXPECT_EQ(service.workersEnded, 1) << "the busy worker ended by itself";
}

TEST_F(ServiceTest, PausedPoolEndsIdleWorkersAndStopEndsTheRest)
{
    RecordingService service(Service::MultiStaticPool, 3);
    ASSERT_TRUE(service.Start(7));
    ASSERT_TRUE(WaitUntil([&] { return service.GetBusyWorkerCount() == 0; }));
    service.CloseGate();
    EXPECT_EQ(service.PostRequest({kWork, 1}), 7);
    EXPECT_TRUE(service.Pause());
    EXPECT_TRUE(WaitUntil([&] { return service.workersEnded == 2; })) << "the two idle workers ended";
    service.OpenGate();
    EXPECT_TRUE(service.Stop());
    EXPECT_EQ(service.workersEnded, 3);
}

TEST_F(ServiceTest, StoppedServiceStartsAgain)
{
    RecordingService service(Service::MultiStaticPool, 2);
    ASSERT_TRUE(service.Start(7));
    ASSERT_TRUE(service.Stop());
    ASSERT_TRUE(service.Start(7));
    EXPECT_EQ(service.PostRequest({kWork, 1}), 7);
    EXPECT_TRUE(service.Stop());
}

} // namespace
