#include "support/ConsoleProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#ifndef FERRYWISE_CON
#error "FERRYWISE_CON must name the ferrywise-con binary"
#endif

namespace {

[[noreturn]] void ChildFail() { _exit(127); }

void RedirectTo(int fd, const char* path, int flags) {
    const int opened = ::open(path, flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) ChildFail();
    ::close(opened);
}

}  // namespace

TConsoleResult RunConsole(const TConsoleRun& run) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    // A pipe whose reading end is closed before the child starts, so its first write fails.
    int dead[2] = {-1, -1};
    if (run.Output == TConsoleRun::TOutput::ClosedPipe) {
        if (pipe(dead) != 0) std::abort();
        ::close(dead[0]);
    }
    std::vector<std::string> arguments{FERRYWISE_CON};
    arguments.insert(arguments.end(), run.Arguments.begin(), run.Arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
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
            case TConsoleRun::TOutput::File:
                RedirectTo(STDOUT_FILENO, run.OutputPath.c_str(), O_WRONLY);
                break;
        }
        ::close(out[0]);
        ::close(out[1]);
        if (run.BeforeExec) run.BeforeExec();
        execv(argv[0], argv.data());
        ChildFail();
    }
    ::close(out[1]);
    if (dead[1] >= 0) ::close(dead[1]);
    TConsoleResult result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) {
        result.Output.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.Exited = WIFEXITED(status);
    result.Status = result.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

std::string ErrorLinePrefix(int code) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "Runtime error%4d at ", code);
    return prefix;
}

bool IsErrorLine(const std::string& output, int code) {
    const std::string prefix = ErrorLinePrefix(code);
    if (output.size() != prefix.size() + 10 || !output.starts_with(prefix)) return false;
    for (size_t i = prefix.size(); i < prefix.size() + 8; ++i) {
        const char c = output[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    }
    return output.ends_with("\r\n");
}
