/*
 * Reads sound files through a set of five callbacks and supplies the default set over HOST_FILE.
 * HOST_SOUND_FILE copies the set when it opens, passes its handle to each callback and closes it
 * on destruction. The callbacks count in int, so the class splits long reads and refuses offsets
 * that do not fit.
 */
#include "HOST/SOUND/host_sound_file.h"

#include "HOST/FILE/host_file.h"

#include <climits>

namespace
{
void *OpenPhysicalFile(const char *name)
{
    HOST_FILE *file = new HOST_FILE;
    if (file->OpenForInput(name))
        return file;
    delete file;
    return nullptr;
}

void ClosePhysicalFile(void *handle)
{
    delete static_cast<HOST_FILE *>(handle);
}

int ReadPhysicalFile(void *buffer, int byte_count, void *handle)
{
    // A failed read answers 0, which the caller cannot tell from the end of the file.
    std::uint32_t read_count = 0;
    if (byte_count <= 0 ||
        !static_cast<HOST_FILE *>(handle)->Read(buffer, std::uint32_t(byte_count), read_count))
        return 0;
    return int(read_count);
}

int SeekPhysicalFile(void *handle, int offset, int mode)
{
    HOST_FILE *file = static_cast<HOST_FILE *>(handle);
    std::int64_t base = 0;
    if (mode == 1 && !file->GetByteIndex(base))
        return -1;
    if (mode == 2 && !file->GetByteCount(base))
        return -1;
    // The sum is made in 64 bits, so it cannot overflow. In a file of 100 bytes, mode 2 with
    // offset -4 gives 96; a place before the start is refused, one past the end is left to
    // HOST_FILE.
    if (mode < 0 || mode > 2 || base + offset < 0)
        return -1;
    return file->Seek(base + offset) ? 0 : -1;
}

int TellPhysicalFile(void *handle)
{
    std::int64_t byte_index = 0;
    if (!static_cast<HOST_FILE *>(handle)->GetByteIndex(byte_index) || byte_index > INT_MAX)
        return -1;
    return int(byte_index);
}
} // namespace

const HOST_SOUND_FILE_CALLBACKS &GetDefaultHostSoundFileCallbacks()
{
    static const HOST_SOUND_FILE_CALLBACKS callbacks = {OpenPhysicalFile, ClosePhysicalFile, ReadPhysicalFile,
                                                        SeekPhysicalFile, TellPhysicalFile};
    return callbacks;
}

HOST_SOUND_FILE::HOST_SOUND_FILE() : Callbacks(), Handle(nullptr)
{
}

HOST_SOUND_FILE::~HOST_SOUND_FILE()
{
    if (Handle != nullptr)
        Callbacks.Close(Handle);
}

bool HOST_SOUND_FILE::Open(const HOST_SOUND_FILE_CALLBACKS &callbacks, const char *path)
{
    // Copied so that the file is closed by the set that opened it. Open does not close an earlier
    // handle, so an object opens one file.
    Callbacks = callbacks;
    Handle = Callbacks.Open(path);
    return Handle != nullptr;
}

std::uint32_t HOST_SOUND_FILE::Read(void *data, std::uint32_t byte_count)
{
    // A callback may answer less than it was asked: for 100 bytes it may give 60, and the loop
    // asks again for 40 until nothing comes.
    std::uint32_t total = 0;
    while (total < byte_count)
    {
        const std::uint32_t piece =
            byte_count - total < std::uint32_t(INT_MAX) ? byte_count - total : INT_MAX;
        const int read_count = Callbacks.Read(static_cast<char *>(data) + total, int(piece), Handle);
        // A callback that answers more than it was asked is not believed.
        if (read_count <= 0 || std::uint32_t(read_count) > piece)
            break;
        total += std::uint32_t(read_count);
    }
    return total;
}

bool HOST_SOUND_FILE::ReadAll(void *data, std::uint32_t byte_count)
{
    return Read(data, byte_count) == byte_count;
}

bool HOST_SOUND_FILE::Seek(std::int64_t byte_index)
{
    if (byte_index < 0 || byte_index > INT_MAX)
        return false;
    return Callbacks.Seek(Handle, int(byte_index), 0) == 0;
}

bool HOST_SOUND_FILE::SeekRelative(std::int64_t byte_count, bool from_end)
{
    if (byte_count < INT_MIN || byte_count > INT_MAX)
        return false;
    return Callbacks.Seek(Handle, int(byte_count), from_end ? 2 : 1) == 0;
}

std::int64_t HOST_SOUND_FILE::Tell()
{
    return Callbacks.Tell(Handle);
}

std::int64_t HOST_SOUND_FILE::GetByteCount()
{
    // The position is kept and restored, so a decoder can ask for the size in the middle of
    // reading.
    const std::int64_t byte_index = Tell();
    if (byte_index < 0 || !SeekRelative(0, true))
        return -1;
    const std::int64_t byte_count = Tell();
    if (!Seek(byte_index))
        return -1;
    return byte_count;
}
