#include "solver/WorkerTeam.h"

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>

#include "solver/Platform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Tells the core that this thread waits, so that the core's other thread runs meanwhile.
inline void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

}  // namespace

// Asked once: a solve of a classic puzzle takes a few microseconds, about what the call costs.
unsigned AvailableCores() noexcept {
    static const unsigned cores = CountUsableCores();
    return cores;
}

// A thread that fails to start ends the ones started before it, through the destructor's road.
TWorkerTeam::TWorkerTeam(unsigned workers)
    : Workers(std::max(1u, workers)), Gate(Workers, Workers <= AvailableCores()) {
    Threads.reserve(Workers - 1);
    try {
        for (unsigned worker = 1; worker < Workers; ++worker) {
            Threads.push_back(std::make_unique<TWorkerThread>([this, worker] { Serve(worker); }));
        }
    } catch (...) {
        // The started threads wait at the barrier's first round, where they are counted alone.
        Gate.Resize(static_cast<unsigned>(Threads.size()) + 1);
        Ending = true;
        Gate.ArriveAndWait();
        Threads.clear();  // each waits for its thread
        throw;
    }
}

bool StartTeam(std::optional<TWorkerTeam>& team, unsigned& workers) {
    if (team) return true;
    try {
        team.emplace(workers);
        return true;
    } catch (const std::system_error&) {
        workers = 1;
        return false;
    } catch (const std::bad_alloc&) {
        workers = 1;
        return false;
    }
}

TWorkerTeam::~TWorkerTeam() {
    Ending = true;
    Gate.ArriveAndWait();
    Threads.clear();
}

// The last to arrive opens the next round; the others look for it for a while, then sleep. How
// long they look adapts: a round that opened while they looked lengthens the next look, one that
// found them asleep (another program had the core) shortens it, so a busy machine is not burdened.
void TWorkerTeam::TSpinBarrier::ArriveAndWait() noexcept {
    const unsigned round = Round.load(std::memory_order_acquire);
    if (Arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == Parties.load()) {
        Arrived.store(0, std::memory_order_relaxed);
        Round.store(round + 1, std::memory_order_release);
        WakeAllWaiting(Round);
        return;
    }
    const int budget = Spins.load(std::memory_order_relaxed);
    for (int spin = 0; spin < budget; ++spin) {
        if (Round.load(std::memory_order_acquire) != round) {
            Spins.store(std::min(MaxSpins, budget + budget / 2 + 16), std::memory_order_relaxed);
            return;
        }
        Pause();
    }
    Spins.store(budget / 2, std::memory_order_relaxed);
    while (Round.load(std::memory_order_acquire) == round) {
        WaitWhile(Round, round);
    }
}

void TWorkerTeam::Run(const std::function<void(unsigned)>& job) {
    Job = &job;
    Gate.ArriveAndWait();
    job(0);
    Gate.ArriveAndWait();
}

void TWorkerTeam::Serve(unsigned worker) {
    for (;;) {
        Gate.ArriveAndWait();
        if (Ending) return;
        (*Job)(worker);
        Gate.ArriveAndWait();
    }
}
