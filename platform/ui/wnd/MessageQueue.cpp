#include "platform/ui/wnd/MessageQueue.h"

#include "platform/ui/wnd/Wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace ui {
namespace {

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// One queued unit of work: a posted message or a function. Whatever it holds is
// freed with it, also when it is never run (the target died, the loop ended).
class CallEvent : public QEvent {
public:
    explicit CallEvent(std::function<void()> fn) : QEvent(kCallEvent), m_fn(std::move(fn)) {}
    void Run() { m_fn(); }

private:
    std::function<void()> m_fn;
};

// Lives on the UI thread; every post goes through it so that the order of
// posts from one thread is the order of delivery.
class Router : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kCallEvent)
            return QObject::event(e);
        NotifyActivity();
        static_cast<CallEvent*>(e)->Run();
        return true;
    }
};

Router& TheRouter()
{
    static Router* router = [] {
        auto* r = new Router;
        if (QCoreApplication::instance() != nullptr)
            r->moveToThread(QCoreApplication::instance()->thread());
        return r;
    }();
    return *router;
}

// A send from another thread, shared by the waiting sender and the queued
// call. Its arguments may point into the sender's stack, so the message is
// delivered only while the sender still waits: a sender whose time ran out
// withdraws the message, and once delivery began it waits for the result.
class PendingSend {
public:
    // UI thread: false when the sender withdrew the message.
    bool Begin()
    {
        std::lock_guard guard(m_lock);
        if (m_state == State::Withdrawn)
            return false;
        m_state = State::Running;
        return true;
    }

    void Finish(LRESULT result)
    {
        {
            std::lock_guard guard(m_lock);
            m_result = result;
            m_state = State::Done;
        }
        m_changed.notify_all();
    }

    // Sender: the result, or 0 when delivery did not begin within limit.
    LRESULT Wait(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_lock);
        if (!m_changed.wait_for(lock, limit, [this] { return m_state == State::Done; })) {
            if (m_state == State::Queued) {
                m_state = State::Withdrawn;
                return 0;
            }
            m_changed.wait(lock, [this] { return m_state == State::Done; });
        }
        return m_result;
    }

private:
    enum class State { Queued, Running, Done, Withdrawn };
    std::mutex m_lock;
    std::condition_variable m_changed;
    State m_state = State::Queued;
    LRESULT m_result = 0;
};

struct Hooks {
    std::mutex lock;
    std::function<void(const MessageRecord&)> spy;
    std::function<void()> activity;
};

Hooks& TheHooks()
{
    static Hooks* hooks = new Hooks;
    return *hooks;
}

void Report(MessageRecord::Kind kind, Hwnd h, UINT message, WPARAM wParam, LPARAM lParam, bool accepted)
{
    std::function<void(const MessageRecord&)> spy;
    {
        std::lock_guard guard(TheHooks().lock);
        spy = TheHooks().spy;
    }
    if (spy)
        spy(MessageRecord{kind, h, message, wParam, lParam, accepted});
}

// Delivers on the UI thread; a window that died in the meantime gets nothing.
LRESULT Deliver(Msg& msg)
{
    Wnd* wnd = Wnd::FromHandle(msg.hwnd);
    return wnd != nullptr ? wnd->Dispatch(msg) : 0;
}

Msg MakeMsg(Hwnd h, UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<Payload> payload)
{
    Msg msg;
    msg.hwnd = h;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.payload = std::move(payload);
    return msg;
}

} // namespace

bool IsUiThread()
{
    const auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

LRESULT SendMessage(Hwnd h, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageWithin(h, message, wParam, lParam, std::chrono::seconds(5));
}

LRESULT SendMessageWithin(Hwnd h, UINT message, WPARAM wParam, LPARAM lParam, std::chrono::milliseconds limit)
{
    const bool live = IsWindow(h);
    Report(MessageRecord::Kind::Send, h, message, wParam, lParam, live);
    if (!live)
        return 0;
    if (IsUiThread()) {
        Msg msg = MakeMsg(h, message, wParam, lParam, nullptr);
        return Deliver(msg);
    }
    auto pending = std::make_shared<PendingSend>();
    QCoreApplication::postEvent(&TheRouter(), new CallEvent([=] {
        if (!pending->Begin())
            return;
        Msg msg = MakeMsg(h, message, wParam, lParam, nullptr);
        pending->Finish(Deliver(msg));
    }));
    return pending->Wait(limit);
}

BOOL PostMessage(Hwnd h, UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<Payload> payload)
{
    const bool live = IsWindow(h) && QCoreApplication::instance() != nullptr;
    Report(MessageRecord::Kind::Post, h, message, wParam, lParam, live);
    if (!live)
        return FALSE;
    auto msg = std::make_shared<Msg>(MakeMsg(h, message, wParam, lParam, std::move(payload)));
    QCoreApplication::postEvent(&TheRouter(), new CallEvent([msg] { Deliver(*msg); }));
    return TRUE;
}

void PostToUi(std::function<void()> fn)
{
    QCoreApplication::postEvent(&TheRouter(), new CallEvent(std::move(fn)));
}

void SetMessageHook(std::function<void(const MessageRecord&)> hook)
{
    std::lock_guard guard(TheHooks().lock);
    TheHooks().spy = std::move(hook);
}

void SetActivityHook(std::function<void()> hook)
{
    std::lock_guard guard(TheHooks().lock);
    TheHooks().activity = std::move(hook);
}

void NotifyActivity()
{
    std::function<void()> activity;
    {
        std::lock_guard guard(TheHooks().lock);
        activity = TheHooks().activity;
    }
    if (activity)
        activity();
}

} // namespace ui
