#pragma once
// A process-wide, replaceable output sink. Writers take a counted reference
// under the lock and write outside it, so a test that swaps the sink never
// pulls it from under a thread that is still writing.

#include <memory>
#include <mutex>
#include <utility>

namespace diag {

template <class Sink>
class SinkSlot {
public:
    explicit SinkSlot(std::shared_ptr<Sink> initial) : m_sink(std::move(initial)) {}

    std::shared_ptr<Sink> Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_sink;
    }

    std::shared_ptr<Sink> Exchange(std::shared_ptr<Sink> sink)
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_sink, sink);
        return sink;
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<Sink> m_sink;
};

} // namespace diag
