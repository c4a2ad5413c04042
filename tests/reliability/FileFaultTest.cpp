// File faults: every failing open, read or write gives the code and message of the error
// mapping, ferrywise-con prints nothing but its run-time error line and exits with the code, and
// a failed save leaves the file that was there as it was.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "TaskRun.h"
#include "solver/IoError.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"
#include "support/ConsoleProcess.h"

namespace {

// Serves as both user and group id in BecomeNobody.
constexpr uid_t Nobody = 65534;
// A child's exit status also carries the error codes that CodeInChild passes on, so these two
// values must differ from the codes expected of children (0, 5 and 101) and from its own 254 and
// 255.
constexpr int ChildSkipped = 77;  // the child could not arrange the fault here
constexpr int FileDamaged = 78;   // the child found the old file changed or a temporary left

const std::string Example = std::string(FERRYWISE_EXAMPLES) + "/wolf-goat-cabbage.tsk";

// A missing file and an empty one both give an empty string; StateOf tells them apart with lstat.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Root reads and writes past every permission bit; the faults of a plain user need one.
void BecomeNobody() {
    // Only for a forked child, as the change cannot be undone and a failure ends the process.
    // Without root there is nothing to give up, and the permission bits already apply.
    if (geteuid() != 0) return;
    // Groups go first: once the user id is no longer 0, the process may not change them. Setting
    // the real, effective and saved ids together leaves no way back to root.
    if (setgroups(0, nullptr) != 0 || setresgid(Nobody, Nobody, Nobody) != 0 ||
        setresuid(Nobody, Nobody, Nobody) != 0) {
        _exit(ChildSkipped);
    }
}

// Runs `body` in a child process and returns the code of the std::system_error it threw
// (0 when it threw none), or the child's own exit status.
int CodeInChild(const std::function<void()>& body) {
    // Only the exit status comes back. A code 5 of IoCategory returns as 5, a system_error of
    // another category as 254, any other exception as 255, and death by a signal as -1. A failed
    // EXPECT inside `body` would be lost with the child, so `body` has to report through a throw
    // or _exit.
    const pid_t child = fork();
    if (child == 0) {
        try {
            body();
        } catch (const std::system_error& error) {
            _exit(error.code().category() == IoCategory() ? error.code().value() : 254);
        } catch (...) {
            _exit(255);
        }
        // _exit skips the exit handlers and stream buffers copied from the test process, which
        // would otherwise run or be written twice.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The code and message of the std::system_error that `body` throws, or 0 and "".
std::pair<int, std::string> ErrorOf(const std::function<void()>& body) {
    // Runs in the test process itself, so the message can be checked too. Exceptions of other
    // types pass through and fail the test.
    try {
        body();
    } catch (const std::system_error& error) {
        // Error categories are told apart by address, so the very same object is required, not one
        // with an equal name.
        EXPECT_EQ(&error.code().category(), &IoCategory());
        return {error.code().value(), error.code().message()};
    }
    return {0, ""};
}

// Looks at the folder's own entries and not into subfolders, so a test that saves into several
// folders has to call it for each.
bool NoTemporaryIn(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".ferrywise-")) return false;
    }
    return true;
}

// Each call builds an equal sheet, so FormatTaskFile(SmallSheet()) gives the exact bytes a
// successful save must leave.
TTaskSheet SmallSheet() {
    TTaskSheet sheet;
    sheet.Characters = {{"Wolf", "1"}, {"Goat", "2"}};
    sheet.Boat = {{"*", "", ""}};
    sheet.Rules = {{"Wolf", "x", "Goat", ""}};
    return sheet;
}

// A folder with a task file, a locked file, a plain file to put a path through, and nothing
// else; traversable by everyone so that an unprivileged child meets only the intended fault.
class FileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        chmod(Folder.Path.c_str(), 0755);
        WriteFile(Task, ReadFile(Example));
        WriteFile(Locked, ReadFile(Example));
        // Taken away after the write, because a plain user could not open the file for writing
        // once its mode is 0.
        chmod(Locked.c_str(), 0);
    }

    // Must stay above Task and Locked: members are initialized in the order of declaration, and
    // both paths are built from Folder.Path.
    TTempFolder Folder;
    const std::string Task = Folder.Path + "/task.tsk";
    const std::string Locked = Folder.Path + "/locked.tsk";
};

// One path that cannot be read and what it must give. Unprivileged marks a fault that root would
// not meet, so that row runs as the user nobody.
struct TReadFault {
    const char* Name;
    std::string Path;
    int Code;
    const char* Message;
    bool Unprivileged = false;
};

}  // namespace

TEST_F(FileFaults, ReadingGivesCodeOfTheMapping) {
    // The system reports ENOENT both for a missing file and for a missing folder on the way to it,
    // yet the rows expect 2 and 3, so errno alone cannot decide the code.
    const std::vector<TReadFault> faults{
        {"missing file", Folder.Path + "/missing.tsk", 2, "File not found"},
        {"missing folder", Folder.Path + "/none/task.tsk", 3, "Invalid filename"},
        {"path through a file", Task + "/task.tsk", 3, "Invalid filename"},
        {"folder as the file", Folder.Path, 5, "File access denied"},
        {"file without read permission", Locked, 5, "File access denied", true},
    };
    for (const TReadFault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        if (fault.Unprivileged) {
            EXPECT_EQ(CodeInChild([&] {
                          BecomeNobody();
                          TTaskSheet sheet;
                          ReadTaskFile(fault.Path, sheet);
                      }),
                      fault.Code);
            // The child hands back a number only, so the message is looked up from the code here.
            EXPECT_EQ(IoErrorMessage(fault.Code), fault.Message);
        } else {
            TTaskSheet sheet;
            EXPECT_EQ(ErrorOf([&] { ReadTaskFile(fault.Path, sheet); }),
                      std::make_pair(fault.Code, std::string(fault.Message)));
            // A failed read must leave the caller's sheet empty, not partly filled.
            EXPECT_EQ(sheet, TTaskSheet{});
        }

        TConsoleRun console;
        console.Arguments = {fault.Path};
        if (fault.Unprivileged) {
            // The build tree may lie in a folder the unprivileged user cannot enter (a 0700
            // home), so the child runs a copy from the test's own folder.
            console.Program = Folder.Path + "/ferrywise-con";
            // copy_file throws when the target exists. The table has one unprivileged row, so this
            // name is used once; a second such row would need another name or an overwrite option.
            std::filesystem::copy_file(FERRYWISE_CON, console.Program);
            chmod(console.Program.c_str(), 0755);
            console.BeforeExec = BecomeNobody;
            // A harmless --version run first separates "cannot be run here" from the fault under
            // test. It also catches BecomeNobody failing, which exits with 77. The library half of
            // the row has been checked by then.
            TConsoleRun probe = console;
            probe.Arguments = {"--version"};
            if (RunConsole(probe).Status != 0) {
                std::cout << "[  SKIPPED ] " << fault.Name
                          << ": the unprivileged user cannot run a copy of ferrywise-con from "
                          << Folder.Path << "\n";
                continue;
            }
        }
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited);
        EXPECT_EQ(run.Status, fault.Code);
        EXPECT_TRUE(IsErrorLine(run.Output, fault.Code)) << run.Output;
    }
}

TEST_F(FileFaults, FileVanishingBetweenOpenAndReadFailsTheRead) {
    // A process's /proc entry can be opened and then vanish with the process: the read fails
    // with "no such process", an error code outside the named ones.
    auto openVanished = [] {
        const pid_t sleeper = fork();
        if (sleeper == 0) {
            pause();
            _exit(0);
        }
        // The order matters: open while the process lives, then kill it, then reap it. A killed
        // process that has not been waited for keeps its /proc entry, so without waitpid the read
        // could still succeed.
        const std::string path = std::string("/proc/").append(std::to_string(sleeper)) + "/status";
        TFileHandle file = OpenForReading(path);
        kill(sleeper, SIGKILL);
        waitpid(sleeper, nullptr, 0);
        return file;
    };
    const int code = IoErrorCode(ESRCH);
    // Only the low byte of an exit status reaches the parent, hence the mask. ESRCH is 3 on Linux,
    // and 3 & 0xFF is still 3.
    EXPECT_EQ(code, ESRCH & 0xFF);

    TFileHandle vanished = openVanished();
    TLineReader reader(vanished.Get(), "status");
    TTaskSheet sheet;
    EXPECT_EQ(ErrorOf([&] { ReadTaskLines(reader, sheet); }).first, code);

    // A second vanished process, so that the console itself makes the first read. `input` has to
    // stay in scope through the run, because the run is given only the descriptor number.
    TFileHandle input = openVanished();
    TConsoleRun console;
    console.Input = TConsoleRun::TInput::Descriptor;
    console.InputFd = input.Get();
    const TConsoleResult run = RunConsole(console);
    EXPECT_TRUE(run.Exited);
    EXPECT_EQ(run.Status, code);
    EXPECT_TRUE(IsErrorLine(run.Output, code)) << run.Output;
}

TEST_F(FileFaults, ConsoleStandardStreamFaultsEndWithTheCode) {
    struct TStreamFault {
        const char* Name;
        TConsoleRun Run;
        int Code;
        bool ErrorLineShown;  ///< false when standard output itself is what fails
    };
    // With no arguments the console reads its task from standard input, which is how the two input
    // faults reach it.
    TConsoleRun closedInput;
    closedInput.Input = TConsoleRun::TInput::Closed;
    TConsoleRun folderInput;
    folderInput.Input = TConsoleRun::TInput::File;
    folderInput.InputPath = Folder.Path;
    TConsoleRun closedPipe;
    closedPipe.Arguments = {Task};
    closedPipe.Output = TConsoleRun::TOutput::ClosedPipe;
    TConsoleRun fullDisk;
    fullDisk.Arguments = {Task};
    fullDisk.Output = TConsoleRun::TOutput::File;
    fullDisk.OutputPath = "/dev/full";
    // A folder can be opened as standard input but not read, and that gives the same 5 as a folder
    // named as the file. EBADF and EPIPE pass through unchanged.
    const std::vector<TStreamFault> faults{
        {"standard input closed", closedInput, EBADF, true},
        {"standard input a folder", folderInput, 5, true},
        {"standard output a closed pipe", closedPipe, EPIPE, false},
        {"standard output a full disk", fullDisk, 101, false},
    };
    for (const TStreamFault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        const TConsoleResult run = RunConsole(fault.Run);
        EXPECT_TRUE(run.Exited) << "ended by signal " << run.Status;
        EXPECT_EQ(run.Status, fault.Code);
        // When standard output is what fails, the error line has nowhere to go and the exit code
        // is the only evidence.
        if (fault.ErrorLineShown) {
            EXPECT_TRUE(IsErrorLine(run.Output, fault.Code)) << run.Output;
        }
    }
}

TEST_F(FileFaults, FailedSaveLeavesTheOldFileAsItWas) {
    const std::string old = ReadFile(Task);
    const std::string readOnly = Folder.Path + "/read-only";
    std::filesystem::create_directory(readOnly);
    const std::string guarded = readOnly + "/task.tsk";
    WriteFile(guarded, old);
    // Closed only after the old file is in it. Without write permission on the folder, no
    // temporary can be created there and nothing can be renamed over the file.
    chmod(readOnly.c_str(), 0555);

    EXPECT_EQ(ErrorOf([&] { WriteTaskFile(Folder.Path + "/none/task.tsk", SmallSheet()); }),
              std::make_pair(3, std::string("Invalid filename")));
    EXPECT_EQ(ErrorOf([&] { WriteTaskFile(Folder.Path, SmallSheet()); }),
              std::make_pair(5, std::string("File access denied")));
    // The disk-full error comes from writing to the device itself; a new file put in its place
    // would be saved without a fault.
    EXPECT_EQ(ErrorOf([&] { WriteTaskFile("/dev/full", SmallSheet()); }),
              std::make_pair(101, std::string("Disk full")));
    // Root would write into the 0555 folder regardless, so this save runs in a child as nobody.
    // When the test is not run by root, the mode also stops the folder's owner.
    EXPECT_EQ(CodeInChild([&] {
                  BecomeNobody();
                  WriteTaskFile(guarded, SmallSheet());
              }),
              5);
    EXPECT_EQ(ReadFile(guarded), old);
    EXPECT_TRUE(NoTemporaryIn(readOnly));
    EXPECT_TRUE(NoTemporaryIn(Folder.Path));
}

TEST_F(FileFaults, SaveOntoFullFileSystemFailsAndKeepsTheOldFile) {
    // A 64 KiB tmpfs, filled up, mounted in a mount namespace of the child's own so nothing
    // outside the test sees it.
    const std::string mountPoint = Folder.Path + "/small";
    std::filesystem::create_directory(mountPoint);
    TTaskSheet big = SmallSheet();
    // The names alone hold 10 + 180 + 2700 + 16000 = 18890 digits, far more than the less than
    // 4096 bytes that the filler can leave free.
    for (int k = 0; k < 5000; ++k) big.Characters.push_back({std::to_string(k), "1"});
    const int result = CodeInChild([&] {
        // The namespace comes first, then its mounts are made private so that the new one does not
        // spread back to the parent, and only then is the tmpfs mounted. Any step may be refused
        // without the privilege, which counts as a skip. The mount goes away with the child.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(ChildSkipped);
        }
        const std::string target = mountPoint + "/task.tsk";
        const std::string old = ReadFile(Example);
        // The old file has to be written before the filler, while there is still room for it.
        WriteFile(target, old);
        {
            std::ofstream filler(mountPoint + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
                // write may only reach the stream's buffer, so each block is flushed to meet the
                // full disk at once. The failed flush marks the stream bad, and the next write
                // ends the loop.
                filler.flush();
            }
        }
        try {
            WriteTaskFile(target, big);
        } catch (const std::system_error&) {
            // The mount can be seen only inside this child, so the old file is checked here and
            // damage is reported by its own exit status. Otherwise the error is thrown on for
            // CodeInChild to turn into 101. A save that succeeds gives 0 and fails the last check.
            if (ReadFile(target) != old || !NoTemporaryIn(mountPoint)) _exit(FileDamaged);
            throw;
        }
    });
    if (result == ChildSkipped) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_NE(result, FileDamaged) << "the old file was changed or a temporary file was left";
    EXPECT_EQ(result, 101);
}

namespace {

// Must equal the group that BecomeNobody takes, which is the number in Nobody, or the "own file"
// row would no longer be in the user's group.
constexpr gid_t NoGroup = 65534;

// Everything a save must preserve or replace. The default comparison covers all four fields, so a
// changed owner fails a test even when the text is right.
struct TFileState {
    std::string Bytes;
    mode_t Mode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link left in place of the file would show its own mode. A
    // missing file gets a text that no expected state has.
    if (lstat(path.c_str(), &info) != 0) return {"<missing>"};
    return {ReadFile(path), info.st_mode & 07777, info.st_uid, info.st_gid};
}

// Lets a failed comparison print readable states, such as 640 65534:65534 and the text. The switch
// back to decimal keeps the ids from coming out in octal.
std::ostream& operator<<(std::ostream& out, const TFileState& state) {
    return out << std::oct << state.Mode << std::dec << " " << state.Owner << ":" << state.Group
               << " \"" << state.Bytes << "\"";
}

}  // namespace

TEST_F(FileFaults, SaveNeverWidensWhatAPlainUserMayDo) {
    struct TRow {
        const char* Name;
        mode_t Mode;
        uid_t Owner;
        gid_t Group;
        int Code;  ///< 0: saved, keeping mode, owner and group
    };
    // In a folder open to all, nobody could rename a new file over each of these, whatever the old
    // file's mode. The first two rows refuse that because the old file is not writable to the
    // user. The next two are writable, but a replacement could not keep owner 0 or group 0. Only
    // the last can be replaced with everything kept.
    const std::vector<TRow> rows{
        {"own file without write permission", 0444, Nobody, NoGroup, 5},
        {"another user's file in a folder open to all", 0644, 0, 0, 5},
        {"another user's file that all may write", 0666, 0, 0, 5},
        {"own file of a group the user is not in", 0664, Nobody, 0, 5},
        {"own file", 0640, Nobody, NoGroup, 0},
    };
    const std::string open = Folder.Path + "/open";
    std::filesystem::create_directory(open);
    // create_directory is subject to the umask, which usually removes write permission for others,
    // so the mode is set explicitly.
    chmod(open.c_str(), 0777);
    const std::string saved = FormatTaskFile(SmallSheet());
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        if (geteuid() != 0) {
            std::cout << "[  SKIPPED ] " << row.Name
                      << ": only root can run the save as another, unprivileged user\n";
            continue;
        }
        const std::string target = open + "/task.tsk";
        WriteFile(target, "old\r\n");
        ASSERT_EQ(chown(target.c_str(), row.Owner, row.Group), 0);
        ASSERT_EQ(chmod(target.c_str(), row.Mode), 0);
        const TFileState before = StateOf(target);
        const int code = CodeInChild([&] {
            BecomeNobody();
            WriteTaskFile(target, SmallSheet());
        });
        ASSERT_NE(code, ChildSkipped) << "cannot become the user nobody";
        EXPECT_EQ(code, row.Code);
        // A refused save must change nothing at all; a successful one may change the text only.
        TFileState expected = before;
        if (row.Code == 0) expected.Bytes = saved;
        EXPECT_EQ(StateOf(target), expected);
        EXPECT_TRUE(NoTemporaryIn(open));
        std::filesystem::remove(target);
    }
}

TEST_F(FileFaults, SaveKeepsModeOwnerAndGroupWhereItMay) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can own a file for another user";
    ASSERT_EQ(chown(Task.c_str(), Nobody, NoGroup), 0);
    // 0604 is an unusual mode that a newly created file would hardly get by default, so finding it
    // afterwards shows that it was carried over. The save runs as root, who may give the new file
    // to another user.
    ASSERT_EQ(chmod(Task.c_str(), 0604), 0);
    WriteTaskFile(Task, SmallSheet());
    EXPECT_EQ(StateOf(Task), (TFileState{FormatTaskFile(SmallSheet()), 0604, Nobody, NoGroup}));
}

TEST_F(FileFaults, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
    struct TRow {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  ///< link name, what it holds
        std::string Target;                                      ///< the file that gets the text
    };
    const std::string sub = Folder.Path + "/sub";
    std::filesystem::create_directory(sub);
    // A relative link counts from the folder that holds it, not from the current one. In the
    // chain, link.tsk leads to sub/inner.tsk, whose real.tsk then means sub/real.tsk. The dangling
    // link's target does not exist yet, so the save has to create it there.
    const std::vector<TRow> rows{
        {"link to a file beside it", {{"link.tsk", "task.tsk"}}, "task.tsk"},
        {"relative link into a folder", {{"link.tsk", "sub/real.tsk"}}, "sub/real.tsk"},
        {"absolute link", {{"link.tsk", Folder.Path + "/task.tsk"}}, "task.tsk"},
        {"chain of links",
         {{"link.tsk", "sub/inner.tsk"}, {"sub/inner.tsk", "real.tsk"}},
         "sub/real.tsk"},
        {"dangling link", {{"link.tsk", "sub/new.tsk"}}, "sub/new.tsk"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row starts from old text in both possible targets, and without new.tsk, so a result
        // left by an earlier row cannot pass for this one's.
        WriteFile(Task, "old\r\n");
        WriteFile(sub + "/real.tsk", "old\r\n");
        std::filesystem::remove(sub + "/new.tsk");
        for (const auto& [link, holds] : row.Links) {
            // remove deletes a link itself, not what it points to, and does nothing when the name
            // is absent. create_symlink would throw on a name already taken.
            std::filesystem::remove(Folder.Path + "/" + link);
            std::filesystem::create_symlink(holds, Folder.Path + "/" + link);
        }
        WriteTaskFile(Folder.Path + "/link.tsk", SmallSheet());
        EXPECT_EQ(ReadFile(Folder.Path + "/" + row.Target), FormatTaskFile(SmallSheet()));
        for (const auto& [link, holds] : row.Links) {
            // Renaming the new file over link.tsk would put a plain file there and leave the
            // target old, so both the kind of each link and the path it holds are checked.
            EXPECT_TRUE(std::filesystem::is_symlink(Folder.Path + "/" + link)) << link;
            EXPECT_EQ(std::filesystem::read_symlink(Folder.Path + "/" + link).string(), holds);
        }
        EXPECT_TRUE(NoTemporaryIn(Folder.Path));
        EXPECT_TRUE(NoTemporaryIn(sub));
        for (const auto& link : row.Links) std::filesystem::remove(Folder.Path + "/" + link.first);
    }
}
