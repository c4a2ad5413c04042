#pragma once

// How many distinct shortest solutions a task has. Two solutions differ when some crossing
// carries other passengers; different boat rows giving the same load are one crossing.

#include "solver/BigCount.h"
#include "solver/Distances.h"
#include "solver/SearchProgress.h"
#include "solver/Solver.h"
#include "solver/StopFlag.h"
#include "solver/WorkerTeam.h"

struct TShortestCount {
    TAnalysisStatus Status = TAnalysisStatus::Done;
    uint32_t Length = TDistances::Unreachable;  ///< crossings of a shortest solution
    TBigCount Solutions;                        ///< 0 when the goal cannot be reached
};

/// Counts layer by layer along the crossings that bring the goal one step closer. Holds the counts
/// of two layers at a time, each as wide as the largest of its layer; TooBig when they do not fit
/// in memory, Cancelled when a stop is requested.
/// `progress`, when given, is called at the first layer and then at most once per
/// ProgressInterval with the states counted so far and the crossings from the start to them.
[[nodiscard]] TShortestCount CountShortestSolutions(const TDistances& distances,
                                                    TStopToken stop = {},
                                                    const TProgressCallback& progress = {});

/// The same count over the layers of the search `solver` just made, when it found the goal: from
/// the goal back to the start, along the crossings into the layer before, so no distances are
/// needed. The solver gives up its marks to the count (TSolver::TakeLayers); where it has no
/// layers to give, the count takes the distances from the goal itself. Large layers are shared
/// among the threads `threads` asks for; the count is the same on any number. Memory beyond the
/// solver's: the counts of two layers and their crossings.
/// `progress`, when given, is called at the first layer and then at most once per
/// ProgressInterval with the states counted so far, the layers counted and the states the search
/// queued.
[[nodiscard]] TShortestCount CountShortestSolutions(TSolver& solver, const TTaskModel& model,
                                                    TStopToken stop = {}, TThreadUse threads = {},
                                                    const TProgressCallback& progress = {});
