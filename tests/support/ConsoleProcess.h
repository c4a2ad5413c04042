#pragma once

// Runs ferrywise-con as a separate process with its standard streams arranged as a test needs.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct TConsoleRun {
    std::string Program;  ///< the binary to run; empty for the build's own
    std::vector<std::string> Arguments;
    enum class TInput { Null, Closed, File, Descriptor } Input = TInput::Null;
    std::string InputPath;  ///< for TInput::File
    int InputFd = -1;       ///< for TInput::Descriptor: an open descriptor of the caller's
    /// Terminal: a pseudo-terminal in raw mode, whose output is captured.
    enum class TOutput { Captured, ClosedPipe, Closed, File, Terminal } Output = TOutput::Captured;
    std::string OutputPath;      ///< for TOutput::File
    bool ErrorToOutput = false;  ///< standard error goes where standard output goes
    /// Standard error goes to a pseudo-terminal in raw mode, whose output is captured apart;
    /// not with TOutput::Terminal.
    bool ErrorOnTerminal = false;
    std::function<void()> BeforeExec;  ///< runs in the child, e.g. to drop privileges
};

struct TConsoleResult {
    bool Exited = false;  ///< false when a signal ended it
    int Status = -1;      ///< exit status, or the signal
    std::string Output;   ///< standard output, when captured
    std::string Error;    ///< what reached the terminal of ErrorOnTerminal
};

/// Runs the program to its end.
[[nodiscard]] TConsoleResult RunConsole(const TConsoleRun& run);

/// The program while it runs, for tests that act on what it has written so far.
class TConsoleProcess {
public:
    explicit TConsoleProcess(const TConsoleRun& run);
    ~TConsoleProcess();
    TConsoleProcess(const TConsoleProcess&) = delete;
    TConsoleProcess& operator=(const TConsoleProcess&) = delete;

    /// Reads what the program writes until `condition` holds of it (true), the program has
    /// closed its streams or `limit` has passed (false).
    bool WaitFor(const std::function<bool(const TConsoleResult&)>& condition,
                 std::chrono::milliseconds limit);
    void Signal(int signal);
    /// Reads to the end and waits for the program to end.
    TConsoleResult Finish();

private:
    /// Reads what is there, waiting at most `timeout` for it; false once no stream is open.
    bool Pump(int timeout);

    pid_t Child = -1;
    int Out = -1;       ///< standard output, unless a terminal takes it
    int Terminal = -1;  ///< the terminal's near side
    bool ErrorOnTerminal = false;
    TConsoleResult Result;
};

/// The console's line for an I/O failure with `code`, without its address: "Runtime error   2 at ".
[[nodiscard]] std::string ErrorLinePrefix(int code);

/// Whether `output` is exactly one run-time error line for `code` (any eight hex digits).
[[nodiscard]] bool IsErrorLine(const std::string& output, int code);
