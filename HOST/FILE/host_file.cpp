/*
 * Wraps one POSIX descriptor for blocking reads and writes, and runs one asynchronous read at a
 * time on a helper thread. HOST_FILE does the blocking calls itself; its first StartRead makes a
 * HOST_FILE_READER, which outlives Close and goes in the destructor. StartRead stores the request
 * and sets HOST_READ_PENDING; the thread, or a caller inside Wait, takes it, reads it in pieces
 * and stores the final state. One mutex guards the request and its state, and one condition
 * variable announces their changes.
 */
#include "HOST/FILE/host_file.h"

#include "HOST/FILE/host_path.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Asynchronous reads go in pieces of this size, so that a cancel waits for one piece at most.
constexpr std::uint32_t READ_PIECE_BYTE_COUNT = 65536;

// Reads piece after piece, going on after an interruption, until count bytes came, the end of
// the file or a failure (false); read_piece reads the rest after the bytes done.
template <typename READ_PIECE>
bool ReadWhole(READ_PIECE read_piece, std::uint32_t count, std::uint32_t &read_count)
{
    // A count of 0 succeeds without a call. After a failure read_count still tells how many bytes
    // came before it.
    while (read_count < count)
    {
        const ssize_t result = read_piece(read_count);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return false;
        if (result == 0)
            break;
        read_count += std::uint32_t(result);
    }
    return true;
}
} // namespace

// The thread that performs the asynchronous reads of one file, one read at a time.
class HOST_FILE_READER
{
public:
    HOST_FILE_READER()
        : State(HOST_READ_NONE), ItIsTaken(false), ItIsCancelling(false), ItIsQuitting(false),
          ReadByteCount(0)
    {
        // The thread starts in the body, not in the initializer list, because Run uses members
        // declared after Thread, which must be set by then.
        Thread = std::thread(&HOST_FILE_READER::Run, this);
    }

    ~HOST_FILE_READER()
    {
        // The order matters: Run looks at ItIsQuitting before it looks for work, so a pending read
        // left untaken at that point would never end and its waiters would sleep on. Cancel
        // settles it first.
        Cancel();
        {
            std::lock_guard<std::mutex> lock(Mutex);
            ItIsQuitting = true;
        }
        Changed.notify_all();
        Thread.join();
    }

    void Start(int descriptor, std::int64_t offset, void *data, std::uint32_t count)
    {
        std::unique_lock<std::mutex> lock(Mutex);
        // The request must not change while a read uses it. Both flags are cleared below, or a
        // cancel meant for the old read would stop the new one.
        Changed.wait(lock, [this] { return State != HOST_READ_PENDING; });
        Descriptor = descriptor;
        Offset = offset;
        Data = static_cast<char *>(data);
        Count = count;
        ReadByteCount = 0;
        ItIsTaken = false;
        ItIsCancelling = false;
        State = HOST_READ_PENDING;
        lock.unlock();
        Changed.notify_all();
    }

    // For results settled without the thread. It wakes nobody, so no read may be pending when it
    // is called; HOST_FILE calls Wait or Cancel before it.
    void SetState(HOST_READ_STATE state)
    {
        std::lock_guard<std::mutex> lock(Mutex);
        State = state;
        ReadByteCount = 0;
    }

    HOST_READ_STATE Test() const
    {
        std::lock_guard<std::mutex> lock(Mutex);
        return State;
    }

    // A read the thread has not taken yet is done here rather than handed to the thread; other
    // waiters are woken at its end as the thread would wake them.
    HOST_READ_STATE Wait()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        if (State == HOST_READ_PENDING && !ItIsTaken)
        {
            // Claims the read under the mutex, so that Run, which waits for an untaken read,
            // leaves it alone while ReadPieces has the mutex free.
            ItIsTaken = true;
            ReadPieces(lock);
            Changed.notify_all();
        }
        Changed.wait(lock, [this] { return State != HOST_READ_PENDING; });
        return State;
    }

    // A read the thread has not taken yet ends at once, having written nothing.
    void Cancel()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        if (State != HOST_READ_PENDING)
            return;
        if (!ItIsTaken)
        {
            ReadByteCount = 0;
            State = HOST_READ_CANCELLED;
            lock.unlock();
            Changed.notify_all();
            return;
        }
        // ReadPieces sees the flag before its next piece. A cancel that comes during the last
        // piece finds no next one, and the state can still become HOST_READ_COMPLETE.
        ItIsCancelling = true;
        Changed.wait(lock, [this] { return State != HOST_READ_PENDING; });
    }

    std::uint32_t GetReadByteCount() const
    {
        std::lock_guard<std::mutex> lock(Mutex);
        return ReadByteCount;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        for (;;)
        {
            Changed.wait(lock, [this] { return ItIsQuitting || (State == HOST_READ_PENDING && !ItIsTaken); });
            if (ItIsQuitting)
                return;
            ItIsTaken = true;
            ReadPieces(lock);
            Changed.notify_all();
        }
    }

    // Reads piece by piece, leaving the mutex free during each piece; ends with the final state.
    void ReadPieces(std::unique_lock<std::mutex> &lock)
    {
        std::uint32_t done_count = 0;
        HOST_READ_STATE final_state = HOST_READ_COMPLETE;
        while (done_count < Count)
        {
            if (ItIsCancelling)
            {
                final_state = HOST_READ_CANCELLED;
                break;
            }
            // A count of 150000 goes in pieces of 65536, 65536 and 18928 bytes when no read falls
            // short; a short one just moves the start of the next.
            const std::uint32_t piece =
                Count - done_count < READ_PIECE_BYTE_COUNT ? Count - done_count : READ_PIECE_BYTE_COUNT;
            const int descriptor = Descriptor;
            char *const destination = Data + done_count;
            const std::int64_t offset = Offset + done_count;
            lock.unlock();
            const ssize_t result = pread(descriptor, destination, piece, offset);
            // Saved before the mutex is taken again, since locking may change errno.
            const int error = errno;
            lock.lock();
            if (result < 0 && error == EINTR)
                continue;
            if (result < 0)
            {
                final_state = HOST_READ_FAILED;
                break;
            }
            // The file ended before Count bytes came: the state stays HOST_READ_COMPLETE and
            // ReadByteCount tells the shorter length.
            if (result == 0)
                break;
            done_count += std::uint32_t(result);
        }
        ReadByteCount = done_count;
        State = final_state;
    }

    mutable std::mutex Mutex;
    // The thread, Start, Wait and Cancel wait on it for different conditions, hence notify_all:
    // notify_one could wake the wrong one.
    std::condition_variable Changed;
    std::thread Thread;
    HOST_READ_STATE State;
    // True once the thread or a waiter has begun the pending read.
    bool ItIsTaken;
    bool ItIsCancelling;
    bool ItIsQuitting;
    int Descriptor = -1;
    std::int64_t Offset = 0;
    char *Data = nullptr;
    std::uint32_t Count = 0;
    std::uint32_t ReadByteCount;
};

HOST_FILE::HOST_FILE() : Descriptor(-1), Reader(nullptr)
{
}

HOST_FILE::~HOST_FILE()
{
    Close();
    delete Reader;
}

bool HOST_FILE::OpenForInput(const char *path)
{
    Close();
    const int descriptor = open(GetHostPosixPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat information;
    // Opening a folder with O_RDONLY succeeds, so the kind of file is checked, on the descriptor
    // rather than on the path.
    if (fstat(descriptor, &information) != 0 || !S_ISREG(information.st_mode))
    {
        close(descriptor);
        return false;
    }
    Descriptor = descriptor;
    return true;
}

bool HOST_FILE::OpenForOutput(const char *path)
{
    Close();
    if (!MakeHostMappedFolderOf(path))
        return false;
    const int descriptor =
        open(GetHostPosixPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    Descriptor = descriptor;
    return true;
}

bool HOST_FILE::IsOpen() const
{
    return Descriptor >= 0;
}

bool HOST_FILE::Close()
{
    if (Reader != nullptr)
    {
        // The read must end before the descriptor is closed, because the system may give the same
        // number to the next file opened, and a later piece would read from that one.
        Reader->Cancel();
        Reader->SetState(HOST_READ_NONE);
    }
    if (Descriptor < 0)
        return true;
    const int result = close(Descriptor);
    // Forgotten even after a failed close, so that the number is not closed twice.
    Descriptor = -1;
    return result == 0;
}

bool HOST_FILE::Read(void *data, std::uint32_t count, std::uint32_t &read_count)
{
    read_count = 0;
    return Descriptor >= 0 &&
           ReadWhole([this, data, count](std::uint32_t done_count)
                     { return read(Descriptor, static_cast<char *>(data) + done_count, count - done_count); },
                     count, read_count);
}

// pread takes its own offset, so this and the asynchronous reads leave the index used by Read,
// Write and Seek alone.
bool HOST_FILE::ReadAt(std::int64_t offset, void *data, std::uint32_t count, std::uint32_t &read_count)
{
    read_count = 0;
    return Descriptor >= 0 && offset >= 0 &&
           ReadWhole(
               [this, offset, data, count](std::uint32_t done_count)
               {
                   return pread(Descriptor, static_cast<char *>(data) + done_count, count - done_count,
                                offset + done_count);
               },
               count, read_count);
}

bool HOST_FILE::Write(const void *data, std::uint32_t count, std::uint32_t &written_count)
{
    written_count = 0;
    if (Descriptor < 0)
        return false;
    while (written_count < count)
    {
        const ssize_t result =
            write(Descriptor, static_cast<const char *>(data) + written_count, count - written_count);
        if (result < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too; going on could loop without progress.
        if (result <= 0)
            return false;
        written_count += std::uint32_t(result);
    }
    return true;
}

bool HOST_FILE::Seek(std::int64_t byte_index)
{
    return Descriptor >= 0 && byte_index >= 0 && lseek(Descriptor, byte_index, SEEK_SET) == byte_index;
}

bool HOST_FILE::GetByteIndex(std::int64_t &byte_index) const
{
    byte_index = Descriptor >= 0 ? lseek(Descriptor, 0, SEEK_CUR) : -1;
    return byte_index >= 0;
}

bool HOST_FILE::GetByteCount(std::int64_t &byte_count) const
{
    struct stat information;
    if (Descriptor < 0 || fstat(Descriptor, &information) != 0)
    {
        byte_count = 0;
        return false;
    }
    byte_count = information.st_size;
    return true;
}

bool HOST_FILE::Truncate()
{
    std::int64_t byte_index;
    return GetByteIndex(byte_index) && ftruncate(Descriptor, byte_index) == 0;
}

HOST_READ_STATE HOST_FILE::StartRead(std::int64_t offset, void *data, std::uint32_t count)
{
    if (Reader == nullptr)
        Reader = new HOST_FILE_READER;
    // The reader must be idle before SetState. The end is judged from the size at this moment:
    // with 1000 bytes, offset 1000 answers HOST_READ_END_OF_FILE, while offset 999 starts a read
    // that can deliver one byte.
    Reader->Wait();
    std::int64_t byte_count;
    if (offset < 0 || !GetByteCount(byte_count))
    {
        Reader->SetState(HOST_READ_FAILED);
        return HOST_READ_FAILED;
    }
    if (offset >= byte_count)
    {
        Reader->SetState(HOST_READ_END_OF_FILE);
        return HOST_READ_END_OF_FILE;
    }
    Reader->Start(Descriptor, offset, data, count);
    return HOST_READ_PENDING;
}

HOST_READ_STATE HOST_FILE::TestRead() const
{
    return Reader == nullptr ? HOST_READ_NONE : Reader->Test();
}

HOST_READ_STATE HOST_FILE::WaitRead()
{
    return Reader == nullptr ? HOST_READ_NONE : Reader->Wait();
}

void HOST_FILE::CancelRead()
{
    if (Reader != nullptr)
        Reader->Cancel();
}

std::uint32_t HOST_FILE::GetReadByteCount() const
{
    return Reader == nullptr ? 0 : Reader->GetReadByteCount();
}
