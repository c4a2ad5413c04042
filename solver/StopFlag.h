#pragma once

// A request to stop a long search early, passed from the one who asks to the searches that
// look at it now and then. A token made by default is never asked; one taken from a source sees
// the source's request. Copies share the flag, so a search keeps it alive as long as it looks.

#include <atomic>
#include <memory>

class TStopToken {
public:
    TStopToken() noexcept = default;

    [[nodiscard]] bool StopRequested() const noexcept {
        return Flag && Flag->load(std::memory_order_relaxed);
    }
    /// Whether a request can come at all; a search that knows it cannot skips the looking.
    [[nodiscard]] bool StopPossible() const noexcept { return Flag != nullptr; }

private:
    friend class TStopSource;
    explicit TStopToken(std::shared_ptr<const std::atomic<bool>> flag) noexcept
        : Flag(std::move(flag)) {}

    std::shared_ptr<const std::atomic<bool>> Flag;
};

class TStopSource {
public:
    TStopSource() : Flag(std::make_shared<std::atomic<bool>>(false)) {}

    void RequestStop() noexcept { Flag->store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool StopRequested() const noexcept {
        return Flag->load(std::memory_order_relaxed);
    }
    [[nodiscard]] TStopToken Token() const noexcept { return TStopToken(Flag); }

private:
    std::shared_ptr<std::atomic<bool>> Flag;
};
