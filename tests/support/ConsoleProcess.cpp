/*
 * Starts a program in a forked child with its standard streams rearranged, and gathers what it
 * writes through a pipe, a pseudo-terminal or both. The constructor sets up the streams and
 * launches the child; Pump then moves bytes into Result and closes each source at its end. WaitFor
 * and Finish both drive Pump, and Finish also reaps the child and hands Result over. A process
 * object dropped before Finish kills its child. The closing helpers recognise a run-time error
 * line in captured output.
 */
#include "support/ConsoleProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifndef FERRYWISE_CON
#error "FERRYWISE_CON must name the ferrywise-con binary"
#endif

namespace {

// _exit skips the exit handlers and stdio buffers inherited from the test process, which would
// otherwise run or be flushed twice. The caller sees such a failure as Exited with Status 127.
[[noreturn]] void ChildFail() { _exit(127); }

// Puts the far side of a terminal on `fd`, raw, so that the terminal hands over the bytes as
// written (no LF to CR LF).
void TerminalOn(int fd, int terminal, int terminalSide) {
    ::close(terminal);
    if (dup2(terminalSide, fd) < 0) ChildFail();
    ::close(terminalSide);
    termios mode{};
    if (tcgetattr(fd, &mode) != 0) ChildFail();
    cfmakeraw(&mode);
    if (tcsetattr(fd, TCSANOW, &mode) != 0) ChildFail();
}

void RedirectTo(int fd, const char* path, int flags) {
    const int opened = ::open(path, flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) ChildFail();
    ::close(opened);
}

}  // namespace

TConsoleProcess::TConsoleProcess(const TConsoleRun& run) : ErrorOnTerminal(run.ErrorOnTerminal) {
    int out[2];
    // Made for every kind of output. When nothing is sent into it, the first read simply finds its
    // end.
    if (pipe(out) != 0) std::abort();
    // A pipe whose reading end is closed before the child starts, so its first write fails.
    int dead[2] = {-1, -1};
    if (run.Output == TConsoleRun::TOutput::ClosedPipe) {
        if (pipe(dead) != 0) std::abort();
        ::close(dead[0]);
    }
    std::vector<std::string> arguments{run.Program.empty() ? FERRYWISE_CON : run.Program};
    arguments.insert(arguments.end(), run.Arguments.begin(), run.Arguments.end());
    // These pointers refer into `arguments`, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The terminal's far side is opened here, so that reading its near side cannot meet a
    // terminal nobody has opened yet.
    int terminal = -1;
    int terminalSide = -1;
    if (run.Output == TConsoleRun::TOutput::Terminal || run.ErrorOnTerminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) std::abort();
        terminalSide = ::open(ptsname(terminal), O_RDWR | O_NOCTTY);
        if (terminalSide < 0) std::abort();
    }

    Child = fork();
    if (Child < 0) std::abort();
    if (Child == 0) {
        switch (run.Input) {
            case TConsoleRun::TInput::Null:
                RedirectTo(STDIN_FILENO, "/dev/null", O_RDONLY);
                break;
            case TConsoleRun::TInput::Closed:
                ::close(STDIN_FILENO);
                break;
            case TConsoleRun::TInput::File:
                RedirectTo(STDIN_FILENO, run.InputPath.c_str(), O_RDONLY);
                break;
            case TConsoleRun::TInput::Descriptor:
                // The child shares the caller's file offset; the caller's own descriptor stays
                // open and remains the caller's to close.
                if (dup2(run.InputFd, STDIN_FILENO) < 0) ChildFail();
                break;
        }
        switch (run.Output) {
            case TConsoleRun::TOutput::Captured:
                dup2(out[1], STDOUT_FILENO);
                break;
            case TConsoleRun::TOutput::ClosedPipe:
                dup2(dead[1], STDOUT_FILENO);
                ::close(dead[1]);
                break;
            case TConsoleRun::TOutput::Closed:
                ::close(STDOUT_FILENO);
                break;
            case TConsoleRun::TOutput::File:
                // The flags include neither O_CREAT nor O_TRUNC, so the file must already exist
                // and keeps its length.
                RedirectTo(STDOUT_FILENO, run.OutputPath.c_str(), O_WRONLY);
                break;
            case TConsoleRun::TOutput::Terminal:
                TerminalOn(STDOUT_FILENO, terminal, terminalSide);
                break;
        }
        if (run.ErrorOnTerminal) TerminalOn(STDERR_FILENO, terminal, terminalSide);
        // Comes after standard output is in place, because it copies whatever that has become. A
        // closed output cannot be duplicated, so error is closed as well.
        if (run.ErrorToOutput) {
            if (run.Output == TConsoleRun::TOutput::Closed) {
                ::close(STDERR_FILENO);
            } else if (dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
                ChildFail();
            }
        }
        ::close(out[0]);
        ::close(out[1]);
        // Runs once the streams are arranged, so dropping privileges here cannot stop the files
        // above from being opened.
        if (run.BeforeExec) run.BeforeExec();
        execv(argv[0], argv.data());
        ChildFail();
    }
    ::close(out[1]);
    if (dead[1] >= 0) ::close(dead[1]);
    // As with out[1], a copy kept in the parent would hold the stream open, and Pump would never
    // see its end.
    if (terminalSide >= 0) ::close(terminalSide);
    Terminal = terminal;
    if (Terminal >= 0 && !ErrorOnTerminal) {
        ::close(out[0]);
    } else {
        Out = out[0];
    }
}

TConsoleProcess::~TConsoleProcess() {
    // Child is -1 after Finish, so this acts only on an abandoned process. The kill comes first,
    // or Finish would wait for the program to end by itself.
    if (Child > 0) {
        ::kill(Child, SIGKILL);
        (void)Finish();
    }
}

// Reads every open source at once, so that neither waits on a full other; a terminal's reading
// end gives EIO once the child has closed its side.
bool TConsoleProcess::Pump(int timeout) {
    // `waiting` and `into` run in parallel: bytes read from entry i go to string i.
    std::vector<pollfd> waiting;
    std::vector<std::string*> into;
    if (Out >= 0) {
        waiting.push_back({Out, POLLIN, 0});
        into.push_back(&Result.Output);
    }
    if (Terminal >= 0) {
        waiting.push_back({Terminal, POLLIN, 0});
        into.push_back(ErrorOnTerminal ? &Result.Error : &Result.Output);
    }
    // False only when no source is left; a timeout or an interrupted poll returns true, so callers
    // loop again.
    if (waiting.empty()) return false;
    const int ready = poll(waiting.data(), waiting.size(), timeout);
    if (ready < 0) {
        if (errno == EINTR) return true;
        std::abort();
    }
    char buffer[4096];
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].revents == 0) continue;
        const ssize_t got = ::read(waiting[i].fd, buffer, sizeof buffer);
        // Anything but data or an interruption ends the source: it is closed and its member set to
        // -1, which keeps it out of the next poll.
        if (got > 0) {
            into[i]->append(buffer, static_cast<size_t>(got));
        } else if (!(got < 0 && errno == EINTR)) {
            ::close(waiting[i].fd);
            (waiting[i].fd == Out ? Out : Terminal) = -1;
        }
    }
    return true;
}

bool TConsoleProcess::WaitFor(const std::function<bool(const TConsoleResult&)>& condition,
                              std::chrono::milliseconds limit) {
    // A fixed deadline, so output arriving in small pieces does not extend the limit. The
    // condition is tested before each read and sees everything gathered so far.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition(Result)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Pump(static_cast<int>(left.count()))) return false;
    }
    return true;
}

void TConsoleProcess::Signal(int signal) {
    // The guard matters after Finish: kill with -1 would signal every process the user may signal.
    if (Child > 0) ::kill(Child, signal);
}

TConsoleResult TConsoleProcess::Finish() {
    // Drains before waiting, since a child blocked on a full pipe would never exit.
    while (Pump(-1)) {
    }
    int status = 0;
    waitpid(Child, &status, 0);
    // Disarms the destructor and Signal. Result is moved out below, so Finish is for one call
    // only.
    Child = -1;
    Result.Exited = WIFEXITED(status);
    Result.Status = Result.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return std::move(Result);
}

TConsoleResult RunConsole(const TConsoleRun& run) { return TConsoleProcess(run).Finish(); }

std::string ErrorLinePrefix(int code) {
    char prefix[32];
    // The code is padded to four places: 2 gives three blanks before it, 100 gives one.
    std::snprintf(prefix, sizeof prefix, "Runtime error%4d at ", code);
    return prefix;
}

bool IsErrorLine(const std::string& output, int code) {
    const std::string prefix = ErrorLinePrefix(code);
    // Eight digits plus CR LF make the 10 extra characters; checking the length first keeps the
    // indexing below in range. Lower-case hex digits are rejected.
    if (output.size() != prefix.size() + 10 || !output.starts_with(prefix)) return false;
    for (size_t i = prefix.size(); i < prefix.size() + 8; ++i) {
        const char c = output[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    }
    return output.ends_with("\r\n");
}
