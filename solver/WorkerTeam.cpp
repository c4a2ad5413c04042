#include "solver/WorkerTeam.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

unsigned AvailableCores() noexcept {
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return std::max(1, CPU_COUNT(&cores));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// A thread that fails to start ends the ones started before it, through the destructor's road.
TWorkerTeam::TWorkerTeam(unsigned workers) : Workers(std::max(1u, workers)), Gate(Workers) {
    Threads.reserve(Workers - 1);
    try {
        for (unsigned worker = 1; worker < Workers; ++worker) {
            Threads.emplace_back(&TWorkerTeam::Serve, this, worker);
        }
    } catch (...) {
        // The barrier counts every worker; the ones that never started are counted out.
        for (size_t missing = Threads.size() + 1; missing < Workers; ++missing) {
            Gate.arrive_and_drop();
        }
        Ending = true;
        Gate.arrive_and_wait();
        for (std::thread& thread : Threads) thread.join();
        throw;
    }
}

TWorkerTeam::~TWorkerTeam() {
    Ending = true;
    Gate.arrive_and_wait();
    for (std::thread& thread : Threads) thread.join();
}

void TWorkerTeam::Run(const std::function<void(unsigned)>& job) {
    Job = &job;
    Gate.arrive_and_wait();
    job(0);
    Gate.arrive_and_wait();
}

void TWorkerTeam::Serve(unsigned worker) {
    for (;;) {
        Gate.arrive_and_wait();
        if (Ending) return;
        (*Job)(worker);
        Gate.arrive_and_wait();
    }
}
