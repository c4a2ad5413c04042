#pragma once

// A few threads that run one job together, round after round: the calling thread takes part as
// worker 0 and the others wait between rounds, so a round costs no thread start.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "solver/Platform.h"

/// The cores this process may run on: its CPU affinity where the system tells it, else what the
/// standard library reports; at least 1. Found at the first call.
[[nodiscard]] unsigned AvailableCores() noexcept;

/// How a search spreads over threads. Whatever the figures, the result is the same.
struct TThreadUse {
    unsigned Threads = 0;  ///< 0: every core the process may run on
    /// Queued states per thread from which the threads are used: below it they cost more than
    /// they save. A small figure runs small tasks on the threads too, for tests.
    size_t ParallelFrom = 2048;
};

class TWorkerTeam;

/// Starts a team of `workers` in `team` unless one runs there already. Without a thread or the
/// memory to start one it sets `workers` to 1, so that the caller goes on alone, and returns false.
[[nodiscard]] bool StartTeam(std::optional<TWorkerTeam>& team, unsigned& workers);

class TWorkerTeam {
public:
    /// Starts `workers` - 1 threads. Throws std::system_error when a thread cannot start.
    explicit TWorkerTeam(unsigned workers);
    ~TWorkerTeam();
    TWorkerTeam(const TWorkerTeam&) = delete;
    TWorkerTeam& operator=(const TWorkerTeam&) = delete;

    [[nodiscard]] unsigned Size() const noexcept { return Workers; }
    /// Runs job(worker) on every worker, the caller as worker 0, and returns when all of them
    /// have returned. The job must not throw.
    void Run(const std::function<void(unsigned)>& job);
    /// Within a job: returns when every worker has called it, so that what each wrote before
    /// is seen by all after.
    void Sync() noexcept { Gate.ArriveAndWait(); }

private:
    // A barrier whose parties look for the next round a while before they sleep: the searches'
    // steps are short and even, and a thread put to sleep may wait long for a core once woken.
    class TSpinBarrier {
    public:
        /// `spin`: whether to look at all; pointless when the parties outnumber the cores.
        TSpinBarrier(unsigned parties, bool spin) noexcept
            : Parties(parties), Spins(spin ? 64 : 0) {}
        void ArriveAndWait() noexcept;
        /// Changes the number of parties; only while none of them waits.
        void Resize(unsigned parties) noexcept { Parties.store(parties); }

    private:
        static constexpr int MaxSpins = 1 << 12;
        std::atomic<unsigned> Parties;
        std::atomic<int> Spins;  ///< how often a waiting party looks before it sleeps
        std::atomic<unsigned> Arrived = 0;
        std::atomic<unsigned> Round = 0;
    };

    void Serve(unsigned worker);

    unsigned Workers;
    TSpinBarrier Gate;
    const std::function<void(unsigned)>* Job = nullptr;  ///< written only between rounds
    bool Ending = false;
    std::vector<std::unique_ptr<TWorkerThread>> Threads;
};
