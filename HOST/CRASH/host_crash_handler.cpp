/*
 * Catches fatal signals, writes a crash report to a file and to standard error, and then lets the
 * signal end the process. What the handler works with lies in one static State, filled beforehand:
 * the two public installers set where the report goes and both end in InstallHandler, which
 * prepares the demangling buffer, the alternate stack and the signal actions. At a crash
 * HandleCrash makes the path, writes the header lines, then the raw call stack and last the
 * readable names. Uninstalling gives the earlier signal actions and stack back.
 */
#include "HOST/CRASH/host_crash_handler.h"

#include "HOST/FILE/host_path.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace
{
// The order matters to PreviousActionTable, which is indexed in step with this table when actions
// are saved and restored.
constexpr int CAUGHT_SIGNAL_TABLE[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int CAUGHT_SIGNAL_COUNT = sizeof(CAUGHT_SIGNAL_TABLE) / sizeof(CAUGHT_SIGNAL_TABLE[0]);
constexpr int MAXIMUM_FRAME_COUNT = 128;
constexpr size_t PATH_CAPACITY = 4096;
constexpr size_t NAME_CAPACITY = 256;

// Everything the handler uses, prepared at installation.
struct CRASH_STATE
{
    bool ItIsInstalled;
    // Tells whether sigaltstack succeeded, since only then is there an earlier stack to give back.
    bool ItHasAlternateStack;
    HOST_CRASH_REPORT_NAMER Namer;
    char FolderPath[PATH_CAPACITY]; // with the namer: the folder, ending in '/'
    char ReportPath[PATH_CAPACITY]; // without it: the whole path; with it, made at the crash
    char Name[NAME_CAPACITY];
    char Caption[NAME_CAPACITY]; // empty: the plain report lines
    void *FrameTable[MAXIMUM_FRAME_COUNT];
    char *DemangleBuffer; // from malloc, as the demangler may grow it with realloc
    size_t DemangleBufferSize;
    struct sigaction PreviousActionTable[CAUGHT_SIGNAL_COUNT];
    stack_t PreviousAlternateStack;
    // The handler runs here, so that it still has room when the fault is an overflow of the
    // ordinary stack. The kernel keeps this setting for each thread, and it is made for the thread
    // that installs.
    alignas(16) char AlternateStack[65536];
};

// Static storage starts as zeros, so before the first installation the flags are false and
// DemangleBuffer is null.
CRASH_STATE State;

// The output of the handler: the report file, when open, and standard error.
struct CRASH_OUTPUT
{
    // Negative when the report could not be opened or is closed already; text then goes to
    // standard error alone.
    int File;

    void Write(const char *text, size_t length) const
    {
        WriteTo(STDERR_FILENO, text, length);
        if (File >= 0)
            WriteTo(File, text, length);
    }
    void Write(const char *text) const { Write(text, std::strlen(text)); }
    // Fills the digits from the right end and writes the used part: 7 in base 10 with two digits
    // at least gives '7', then '0' before it, so "07". A 64-bit value takes at most 20 decimal
    // digits, and the digit string serves bases up to 16.
    void WriteNumber(std::uint64_t value, unsigned base, int minimum_digit_count = 1) const
    {
        char digits[24];
        int count = 0;
        while ((value != 0 || count < minimum_digit_count) && count < 24)
        {
            digits[23 - count++] = "0123456789abcdef"[value % base];
            value /= base;
        }
        Write(digits + 24 - count, size_t(count));
    }
    void WriteAddress(const void *address) const
    {
        Write("0x");
        WriteNumber(reinterpret_cast<std::uintptr_t>(address), 16);
    }

private:
    static void WriteTo(int descriptor, const char *text, size_t length)
    {
        // write may take only part of the text, so the rest is offered again. An interrupted call
        // is repeated; any other failure drops the remainder, so that the report goes on.
        while (length > 0)
        {
            const ssize_t result = write(descriptor, text, length);
            if (result < 0 && errno == EINTR)
                continue;
            if (result <= 0)
                return;
            text += result;
            length -= size_t(result);
        }
    }
};

const char *GetSignalName(int signal_number)
{
    switch (signal_number)
    {
    case SIGSEGV:
        return "SIGSEGV (bad memory access)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "signal";
    }
}

// Joins the two parts, cuts what does not fit and ends with a zero. The capacity must be at least
// 1: with 8, "/tmp/" and "crash" become "/tmp/cr".
void CopyText(char *target, size_t capacity, const char *first, const char *second)
{
    size_t length = 0;
    for (const char *part : {first, second})
    {
        for (; *part != 0 && length + 1 < capacity; ++part)
            target[length++] = *part;
    }
    target[length] = 0;
}

// The path of this crash's report: fixed, or the folder and the namer's name for now.
const char *MakeReportPath(HOST_DATE_TIME &utc_time)
{
    timespec now;
    // Read from the system directly, so the report bears the real time even while the host clocks
    // are held.
    clock_gettime(CLOCK_REALTIME, &now);
    utc_time = MakeHostDateTime(now.tv_sec, std::int32_t(now.tv_nsec / 1000000));
    if (State.Namer == nullptr)
        return State.ReportPath;
    // Emptied first and closed with a zero after the call, so that the copy below stops inside
    // Name whatever the namer wrote.
    State.Name[0] = 0;
    State.Namer(State.Name, NAME_CAPACITY, utc_time);
    State.Name[NAME_CAPACITY - 1] = 0;
    CopyText(State.ReportPath, PATH_CAPACITY, State.FolderPath, State.Name);
    return State.ReportPath;
}

// The frames from the faulting instruction on, when it is found among them.
int FindFirstFaultingFrame(int frame_count, void *context)
{
#if defined(__x86_64__)
    // The walk begins inside the handler, so its first frames are the handler's own. The saved
    // instruction pointer marks where the interrupted code begins; without a match, or on another
    // processor, index 0 keeps the whole stack.
    const void *instruction =
        reinterpret_cast<const void *>(static_cast<ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
    for (int index = 0; index < frame_count; ++index)
    {
        if (State.FrameTable[index] == instruction)
            return index;
    }
#endif
    return 0;
}

void WriteCallStack(const CRASH_OUTPUT &output, int first_frame, int frame_count)
{
    output.Write("call stack:\n");
    for (int index = first_frame; index < frame_count; ++index)
    {
        output.Write("  #");
        // Numbers count from the first frame shown, and WriteDemangledNames uses the same ones, so
        // its lines can be matched with these.
        output.WriteNumber(std::uint64_t(index - first_frame), 10);
        output.Write(" ");
        output.WriteAddress(State.FrameTable[index]);
        Dl_info information;
        if (dladdr(State.FrameTable[index], &information) != 0)
        {
            output.Write(" ");
            output.Write(information.dli_fname != nullptr ? information.dli_fname : "?");
            if (information.dli_sname != nullptr)
            {
                output.Write(" (");
                output.Write(information.dli_sname);
                output.Write("+0x");
                // The distance into the function: a frame at 0x401136 in a symbol that starts at
                // 0x401120 is written as +0x16.
                output.WriteNumber(std::uint64_t(static_cast<const char *>(State.FrameTable[index]) -
                                                 static_cast<const char *>(information.dli_saddr)),
                                   16);
                output.Write(")");
            }
        }
        output.Write("\n");
    }
}

// The demangled names come last: the demangler may allocate, and all else is written by then.
void WriteDemangledNames(const CRASH_OUTPUT &output, int first_frame, int frame_count)
{
    output.Write("functions:\n");
    for (int index = first_frame; index < frame_count; ++index)
    {
        Dl_info information;
        if (dladdr(State.FrameTable[index], &information) == 0 || information.dli_sname == nullptr)
            continue;
        output.Write("  #");
        output.WriteNumber(std::uint64_t(index - first_frame), 10);
        output.Write(" ");
        // Stays nonzero when there is no buffer to demangle into, so the raw symbol name is
        // written instead.
        int status = -1;
        char *demangled = State.DemangleBuffer == nullptr
                              ? nullptr
                              : abi::__cxa_demangle(information.dli_sname, State.DemangleBuffer,
                                                    &State.DemangleBufferSize, &status);
        if (status == 0 && demangled != nullptr)
        {
            // The demangler may have moved the buffer while growing it; the next frame must be
            // given the new address, as the old one is then freed.
            State.DemangleBuffer = demangled;
            output.Write(demangled);
        }
        else
            output.Write(information.dli_sname);
        output.Write("\n");
    }
}

// Set once and not cleared, as the process ends after the first crash. The type can be read and
// written whole in a signal handler.
volatile sig_atomic_t ItIsHandlingCrash = 0;

void HandleCrash(int signal_number, siginfo_t *signal_information, void *context)
{
    // A second fault while the report is written ends the process at once.
    if (ItIsHandlingCrash != 0)
    {
        signal(signal_number, SIG_DFL);
        raise(signal_number);
        return;
    }
    ItIsHandlingCrash = 1;
    HOST_DATE_TIME utc_time;
    const char *report_path = MakeReportPath(utc_time);
    CRASH_OUTPUT output;
    // An earlier report of the same name is emptied. If opening fails, File is negative and the
    // report still reaches standard error.
    output.File = open(report_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    output.Write(State.Caption[0] != 0 ? State.Caption : "crash report");
    output.Write("\nsignal: ");
    output.WriteNumber(std::uint64_t(signal_number), 10);
    output.Write(" ");
    output.Write(GetSignalName(signal_number));
    output.Write("\naddress: ");
    output.WriteAddress(signal_information != nullptr ? signal_information->si_addr : nullptr);
    output.Write("\ntime: ");
    // The least digit counts keep the fields aligned: March 7 is written as 03-07 and 5 ms as
    // .005.
    output.WriteNumber(std::uint64_t(utc_time.Year), 10, 4);
    output.Write("-");
    output.WriteNumber(std::uint64_t(utc_time.Month), 10, 2);
    output.Write("-");
    output.WriteNumber(std::uint64_t(utc_time.Day), 10, 2);
    output.Write(" ");
    output.WriteNumber(std::uint64_t(utc_time.Hour), 10, 2);
    output.Write(":");
    output.WriteNumber(std::uint64_t(utc_time.Minute), 10, 2);
    output.Write(":");
    output.WriteNumber(std::uint64_t(utc_time.Second), 10, 2);
    output.Write(".");
    output.WriteNumber(std::uint64_t(utc_time.Millisecond), 10, 3);
    output.Write(" UTC\n");

    const int frame_count = backtrace(State.FrameTable, MAXIMUM_FRAME_COUNT);
    const int first_frame = FindFirstFaultingFrame(frame_count, context);
    WriteCallStack(output, first_frame, frame_count);
    WriteDemangledNames(output, first_frame, frame_count);

    // The report counts as written only if closing succeeds too, since some write errors show up
    // only then.
    const bool it_is_written = output.File >= 0 && close(output.File) == 0;
    // From here on text goes to standard error alone, as the descriptor is closed and must not be
    // used again.
    output.File = -1;
    if (State.Caption[0] != 0)
    {
        output.Write(State.Caption);
        output.Write(": ");
        output.Write(report_path);
        output.Write(it_is_written ? "\n" : " (not written)\n");
    }
    else
    {
        output.Write(it_is_written ? "crash report written to " : "crash report could not be written to ");
        output.Write(report_path);
        output.Write("\n");
    }

    // End by the signal itself, whether it came from a fault or was raised.
    signal(signal_number, SIG_DFL);
    // The signal is blocked while its handler runs, so this one is delivered on return. The
    // default action then ends the process, and its parent sees the true signal.
    raise(signal_number);
}

bool InstallHandler()
{
    // Kept from one installation to the next. If malloc fails, it stays null and the report shows
    // raw symbol names.
    if (State.DemangleBuffer == nullptr)
    {
        State.DemangleBufferSize = 4096;
        State.DemangleBuffer = static_cast<char *>(std::malloc(State.DemangleBufferSize));
    }
    // The first walk loads the unwinder; it must not happen first inside the handler.
    backtrace(State.FrameTable, 1);
    // A repeated installation only changes the report's settings. Going on would save HandleCrash
    // itself as the previous action, and uninstalling could no longer bring back the real one.
    if (State.ItIsInstalled)
        return true;

    stack_t alternate_stack = {};
    alternate_stack.ss_sp = State.AlternateStack;
    alternate_stack.ss_size = sizeof(State.AlternateStack);
    // A failure here does not stop the installation: the handler then runs on the ordinary stack.
    State.ItHasAlternateStack = sigaltstack(&alternate_stack, &State.PreviousAlternateStack) == 0;

    struct sigaction action = {};
    action.sa_sigaction = HandleCrash;
    // SA_SIGINFO brings the fault address and the context, SA_ONSTACK selects the alternate stack,
    // and SA_RESETHAND puts the signal back to its default action as the handler is entered.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int index = 0; index < CAUGHT_SIGNAL_COUNT; ++index)
    {
        if (sigaction(CAUGHT_SIGNAL_TABLE[index], &action, &State.PreviousActionTable[index]) != 0)
        {
            // All or nothing: the signals taken so far get their earlier actions back before the
            // failure is reported.
            for (int installed = 0; installed < index; ++installed)
                sigaction(CAUGHT_SIGNAL_TABLE[installed], &State.PreviousActionTable[installed], nullptr);
            return false;
        }
    }
    State.ItIsInstalled = true;
    return true;
}

std::string GetProgramFolderPath()
{
    char path[PATH_CAPACITY];
    // readlink adds no closing zero, so the string is built from the returned length. A program at
    // /opt/game/run gives "/opt/game/", and a failed call gives ".".
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    const std::string program_path(path, size_t(length));
    const size_t slash = program_path.rfind('/');
    return slash == std::string::npos ? std::string(".") : program_path.substr(0, slash + 1);
}
} // namespace

bool InstallHostCrashHandler(const char *report_path)
{
    const std::string posix_path = GetHostPosixPath(report_path);
    // Checked before State is touched, so a path that is too long leaves the former settings in
    // force.
    if (posix_path.size() >= PATH_CAPACITY)
        return false;
    // A null namer is what makes MakeReportPath use the fixed path.
    State.Namer = nullptr;
    State.Caption[0] = 0;
    CopyText(State.ReportPath, PATH_CAPACITY, posix_path.c_str(), "");
    return InstallHandler();
}

bool InstallHostCrashHandler(const char *folder_path, HOST_CRASH_REPORT_NAMER namer, const char *caption)
{
    // The handler makes no folder: a mapped one is made now.
    if (folder_path != nullptr)
        MakeHostMappedFolderOf(folder_path);
    std::string posix_folder =
        folder_path == nullptr ? GetProgramFolderPath() : GetHostPosixPath(folder_path);
    // The namer's text is appended directly to the folder, so the separator must be there already.
    if (posix_folder.empty() || posix_folder.back() != '/')
        posix_folder += '/';
    // With these lengths checked, the copies below and the joined path at the crash are not cut:
    // the folder leaves room for a name of up to 255 characters and its zero.
    if (namer == nullptr || posix_folder.size() + NAME_CAPACITY >= PATH_CAPACITY ||
        (caption != nullptr && std::strlen(caption) >= NAME_CAPACITY))
        return false;
    State.Namer = namer;
    CopyText(State.Caption, NAME_CAPACITY, caption != nullptr ? caption : "", "");
    CopyText(State.FolderPath, PATH_CAPACITY, posix_folder.c_str(), "");
    return InstallHandler();
}

void UninstallHostCrashHandler()
{
    // Without an installation the saved table holds no actions to give back.
    if (!State.ItIsInstalled)
        return;
    for (int index = 0; index < CAUGHT_SIGNAL_COUNT; ++index)
        sigaction(CAUGHT_SIGNAL_TABLE[index], &State.PreviousActionTable[index], nullptr);
    if (State.ItHasAlternateStack)
        sigaltstack(&State.PreviousAlternateStack, nullptr);
    State.ItHasAlternateStack = false;
    // Lets a later installation save the actions afresh; the demangling buffer is kept for it.
    State.ItIsInstalled = false;
}

bool IsHostCrashHandlerInstalled()
{
    return State.ItIsInstalled;
}
