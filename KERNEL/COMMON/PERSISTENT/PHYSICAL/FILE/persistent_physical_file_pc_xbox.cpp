/*
 * Carries a persistent stream's bytes to and from one host disk file, held in DiskFile. An open
 * that takes a path first stores the location through SetLocation, then calls the stream's own
 * open mode of the same name. PhysicalOpen creates the disk file through OpenDiskFile, which also
 * settles the byte count. Reads, writes and seeks then share that file's position until
 * PhysicalClose frees it, and a failing hook raises an error that names PhysicalFilePath.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"

#include "HOST/FILE/host_file.h"
#include "HOST/FILE/host_file_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <limits>

namespace
{
constexpr const char *PHYSICAL_FILE_SOURCE =
    "kernel\\common\\persistent\\physical\\file\\persistent_physical_file_pc_xbox";
// Fixed error locations, one per failing operation; they do not move when this source is edited.
constexpr INT32 OPEN_OUTPUT_LINE = 198;
constexpr INT32 OPEN_INPUT_LINE = 214;
constexpr INT32 CLOSE_OUTPUT_LINE = 235;
constexpr INT32 CLOSE_INPUT_LINE = 242;
constexpr INT32 WRITE_LINE = 262;
constexpr INT32 READ_LINE = 281;
constexpr INT32 SEEK_LINE = 297;
constexpr INT32 BYTE_COUNT_LINE = 354;
} // namespace

void RaisePersistentFileError(const char *source, INT32 line, const char *message, const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT text(message);
    text.Append(path);
    RaiseErrorLocation(source, line);
    // The pointer is not kept: what is thrown is whatever GetPendingError returns, so the error
    // has to be built before that call.
    new PRIMITIVE_ERROR(text.GetCharacters());
    ThrowError(GetPendingError());
}

PERSISTENT_PHYSICAL_FILE::PERSISTENT_PHYSICAL_FILE() : DiskFile(nullptr)
{
}

PERSISTENT_PHYSICAL_FILE::PERSISTENT_PHYSICAL_FILE(const PRIMITIVE_TEXT &path)
    : PERSISTENT_FILE(path), DiskFile(nullptr)
{
}

PERSISTENT_PHYSICAL_FILE::PERSISTENT_PHYSICAL_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index,
                                                   INT32 byte_count)
    : PERSISTENT_FILE(path, first_byte_index, byte_count), DiskFile(nullptr)
{
}

PERSISTENT_PHYSICAL_FILE::~PERSISTENT_PHYSICAL_FILE()
{
    // The stream must close while this class's hooks still exist. Virtual calls made during
    // destruction reach no further than this class, so a derived override of PhysicalClose does
    // not run from here.
    if (ItIsOpen())
        Close();
    ReleaseDiskFile();
}

void PERSISTENT_PHYSICAL_FILE::ReleaseDiskFile()
{
    delete DiskFile;
    // Null marks the file as not open for HasDiskFile and the hooks, and makes a second release
    // harmless.
    DiskFile = nullptr;
}

bool PERSISTENT_PHYSICAL_FILE::SetLocation(const PRIMITIVE_TEXT &path, bool it_is_output)
{
    // A pending error leaves the former location untouched, and the false result makes the caller
    // skip its open.
    if (IsErrorPending())
        return false;
    PhysicalFilePath = path;
    PhysicalFirstByteIndex = 0;
    // NO_INDEX stands for an unknown count, which UpdateByteCount replaces with the measured one
    // once the input file is open.
    PhysicalByteCount = it_is_output ? 0 : NO_INDEX;
    return true;
}

void PERSISTENT_PHYSICAL_FILE::OpenBinaryOutput(const PRIMITIVE_TEXT &path)
{
    // The location comes first because PhysicalOpen takes its path from PhysicalFilePath.
    if (SetLocation(path, true))
        OpenBinaryOutput();
}

void PERSISTENT_PHYSICAL_FILE::OpenBinaryInput(const PRIMITIVE_TEXT &path)
{
    if (SetLocation(path, false))
        OpenBinaryInput();
}

void PERSISTENT_PHYSICAL_FILE::OpenMetaOutput(const PRIMITIVE_TEXT &path, bool tag_flag)
{
    if (SetLocation(path, true))
        OpenMetaOutput(tag_flag);
}

void PERSISTENT_PHYSICAL_FILE::OpenMetaInput(const PRIMITIVE_TEXT &path)
{
    if (SetLocation(path, false))
        OpenMetaInput();
}

void PERSISTENT_PHYSICAL_FILE::OpenTextOutput(const PRIMITIVE_TEXT &path)
{
    if (SetLocation(path, true))
        OpenTextOutput();
}

void PERSISTENT_PHYSICAL_FILE::OpenTextInput(const PRIMITIVE_TEXT &path)
{
    if (SetLocation(path, false))
        OpenTextInput();
}

bool PERSISTENT_PHYSICAL_FILE::FindPhysicalFilePath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path)
{
    physical_path = path;
    // The path is copied even when the answer is false; during a replay the disk is not asked at
    // all.
    return ItIsReplayingFlattening() || HasHostFile(path.GetCharacters());
}

bool PERSISTENT_PHYSICAL_FILE::ReadTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    return PhysicalReadText(text, path);
}

void PERSISTENT_PHYSICAL_FILE::OpenDiskFile(const PRIMITIVE_TEXT &path, const char *source, INT32 output_line,
                                            INT32 input_line)
{
    // Opening again drops the disk file of the earlier open.
    ReleaseDiskFile();
    DiskFile = new HOST_FILE();
    if (ItIsOutput())
    {
        if (!DiskFile->OpenForOutput(path.GetCharacters()))
        {
            // Released before raising, so that a failed open leaves no disk file behind.
            ReleaseDiskFile();
            RaisePersistentFileError(source, output_line, "could not open output file : ", PhysicalFilePath);
            return;
        }
    }
    else
    {
        std::int64_t size = 0;
        // The whole file is measured, whatever the first byte index: 2147483647 bytes pass, one
        // more is refused. This keeps the later narrowing to INT32 in range.
        if (!DiskFile->OpenForInput(path.GetCharacters()) || !DiskFile->GetByteCount(size) ||
            size > std::numeric_limits<INT32>::max())
        {
            ReleaseDiskFile();
            RaisePersistentFileError(source, input_line, "could not open input file : ", PhysicalFilePath);
            return;
        }
    }
    // Comes last because measuring an input needs the open disk file.
    UpdateByteCount();
}

void PERSISTENT_PHYSICAL_FILE::PhysicalOpen()
{
    OpenDiskFile(PhysicalFilePath, PHYSICAL_FILE_SOURCE, OPEN_OUTPUT_LINE, OPEN_INPUT_LINE);
}

void PERSISTENT_PHYSICAL_FILE::UpdateByteCount()
{
    if (ItIsOutput())
    {
        PhysicalByteCount = 0;
        return;
    }
    // A count already set, such as a range given to the constructor, is kept.
    if (PhysicalByteCount != NO_INDEX)
        return;
    std::int64_t size = 0;
    if (DiskFile == nullptr || !DiskFile->GetByteCount(size))
    {
        RaisePersistentFileError(PHYSICAL_FILE_SOURCE, BYTE_COUNT_LINE,
                                 "could not set file byte count : ", PhysicalFilePath);
        return;
    }
    // The bytes from the first byte index on are the file's.
    const std::int64_t byte_count = size - PhysicalFirstByteIndex;
    // With a first byte index of 200, a file of 1000 bytes gives 800; a file of 150 bytes would
    // give -50 and counts as empty.
    PhysicalByteCount = byte_count < 0 ? 0 : INT32(byte_count);
}

void PERSISTENT_PHYSICAL_FILE::PhysicalClose()
{
    if (ItIsOutput())
    {
        const INT32 byte_count = GetByteCount() < 0 ? 0 : GetByteCount();
        // The cut falls at the seek position: first byte index 100 and byte count 40 end the disk
        // file at 140. A failed seek skips the truncation.
        const bool it_is_cut = DiskFile != nullptr &&
                               DiskFile->Seek(std::int64_t(PhysicalFirstByteIndex) + byte_count) &&
                               DiskFile->Truncate();
        // Closing is tried even when the cut failed; both results are kept so that the file is
        // released before a single error reports either failure.
        const bool it_is_closed = DiskFile != nullptr && DiskFile->Close();
        ReleaseDiskFile();
        if (!it_is_cut || !it_is_closed)
            RaisePersistentFileError(PHYSICAL_FILE_SOURCE, CLOSE_OUTPUT_LINE,
                                     "could not close output file : ", PhysicalFilePath);
        return;
    }
    const bool it_is_closed = DiskFile != nullptr && DiskFile->Close();
    ReleaseDiskFile();
    if (!it_is_closed)
        RaisePersistentFileError(PHYSICAL_FILE_SOURCE, CLOSE_INPUT_LINE,
                                 "could not close input file : ", PhysicalFilePath);
}

void PERSISTENT_PHYSICAL_FILE::PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index)
{
    std::uint32_t written_count = 0;
    const bool it_is_written = DiskFile != nullptr &&
                               DiskFile->Write(bytes, std::uint32_t(count), written_count) &&
                               written_count == std::uint32_t(count);
    // Moved before the raise, and by the requested count: if 300 of 512 bytes were written, the
    // index still advances by 512 and the error follows.
    byte_index += count;
    if (!it_is_written)
        RaisePersistentFileError(PHYSICAL_FILE_SOURCE, WRITE_LINE,
                                 "could not write file : ", PhysicalFilePath);
}

void PERSISTENT_PHYSICAL_FILE::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    std::uint32_t read_count = 0;
    // A short read is a failure too: asking for 10 bytes with 4 left raises the error, so callers
    // must stay within the byte count.
    const bool it_is_read = DiskFile != nullptr && DiskFile->Read(bytes, std::uint32_t(count), read_count) &&
                            read_count == std::uint32_t(count);
    byte_index += count;
    if (!it_is_read)
        RaisePersistentFileError(PHYSICAL_FILE_SOURCE, READ_LINE, "could not read file : ", PhysicalFilePath);
}

void PERSISTENT_PHYSICAL_FILE::PhysicalSetByteIndex(INT32 byte_index)
{
    // The sum is made in 64 bits, since two large INT32 values, such as 2000000000 and 1000000000,
    // would overflow 32.
    if (DiskFile == nullptr || !DiskFile->Seek(std::int64_t(PhysicalFirstByteIndex) + byte_index))
        RaisePersistentFileError(PHYSICAL_FILE_SOURCE, SEEK_LINE,
                                 "could not set file byte index : ", PhysicalFilePath);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_PHYSICAL_FILE)

void PERSISTENT_PHYSICAL_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_PHYSICAL_FILE", sizeof(PERSISTENT_PHYSICAL_FILE),
                        PERSISTENT_FILE::GetStaticMetaType());
}
