#include "imaging/parallel/OpenMP.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

thread_local int t_threadNumber = 0;
thread_local bool t_inTeam = false;
std::atomic<int> g_teamSize{0}; // 0: one thread per processor

// Marks the calling thread as a team member for its lifetime.
class Membership {
public:
    explicit Membership(int number) : m_number(t_threadNumber), m_inTeam(t_inTeam)
    {
        t_threadNumber = number;
        t_inTeam = true;
    }
    ~Membership()
    {
        t_threadNumber = m_number;
        t_inTeam = m_inTeam;
    }
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

private:
    int m_number;
    bool m_inTeam;
};

void RunBlock(int number, int first, int last, const std::function<void(int)>& row)
{
    Membership member(number);
    for (int r = first; r < last; ++r)
        row(r);
}

} // namespace

int omp_get_thread_num()
{
    return t_threadNumber;
}

int omp_get_num_procs()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int omp_get_max_threads()
{
    const int size = g_teamSize.load();
    return size > 0 ? size : omp_get_num_procs();
}

int omp_in_parallel()
{
    return t_inTeam ? 1 : 0;
}

void omp_set_num_threads(int threads)
{
    g_teamSize.store(std::max(1, threads));
}

namespace plain_team {

void ForEachRowStatic(int begin, int end, int threads, const std::function<void(int)>& row)
{
    const int rows = end - begin;
    if (rows <= 0)
        return;
    if (t_inTeam) {
        RunBlock(0, begin, end, row);
        return;
    }
    const int team = std::min(rows, threads > 0 ? threads : omp_get_max_threads());
    // The first rows % team threads take one row more, as OpenMP's static schedule does.
    const int share = rows / team, extra = rows % team;
    auto first = [&](int t) { return begin + t * share + std::min(t, extra); };
    std::vector<std::jthread> others;
    others.reserve(team - 1);
    for (int t = 1; t < team; ++t)
        others.emplace_back(RunBlock, t, first(t), first(t + 1), std::cref(row));
    RunBlock(0, first(0), first(1), row);
}

} // namespace plain_team
