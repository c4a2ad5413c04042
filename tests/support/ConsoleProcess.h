#pragma once

// Runs ferrywise-con as a separate process with its standard streams arranged as a test needs.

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

[[nodiscard]] TConsoleResult RunConsole(const TConsoleRun& run);

/// The console's line for an I/O failure with `code`, without its address: "Runtime error   2 at ".
[[nodiscard]] std::string ErrorLinePrefix(int code);

/// Whether `output` is exactly one run-time error line for `code` (any eight hex digits).
[[nodiscard]] bool IsErrorLine(const std::string& output, int code);
