/*
 * Presents a zlib stream inside another open file as a file of its own, inflating strictly in
 * order. PhysicalRead normally pulls bytes from the unzipper, which Refill feeds from the source
 * file. Once CheckReads was called, each read is first compared with the record, and the first
 * mismatch switches the view over to the source archive for the reads that follow. Both files are
 * held by counted references until PhysicalClose closes and releases them.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_file_proxy.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>

void RaiseCompressedDataError(const PRIMITIVE_TEXT &path)
{
    // An error already pending is kept, so the first cause is the one reported.
    if (IsErrorPending())
        return;
    PRIMITIVE_TEXT message("bad compressed data : ");
    message.Append(path);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

PERSISTENT_COMPRESSED_FILE_PROXY::PERSISTENT_COMPRESSED_FILE_PROXY()
{
    InputBuffer.SetItemCount(INPUT_BYTE_COUNT);
}

PERSISTENT_COMPRESSED_FILE_PROXY::~PERSISTENT_COMPRESSED_FILE_PROXY()
{
    if (ItIsOpen())
        Close();
}

void PERSISTENT_COMPRESSED_FILE_PROXY::OpenFromFile(PERSISTENT_FILE *file)
{
    if (IsErrorPending() || file == nullptr)
        return;
    SourceFile = file;
    PhysicalFilePath = file->GetPhysicalFilePath();
    // Drops window content and input left from a stream read before.
    Unzipper.Reset();
    // Sets the binary input mode; the proxy's own Open does nothing.
    OpenBinaryInput();
    OpenStream(true, VIEW_BYTE_COUNT);
    // The view takes over the source file's index, while the bytes delivered still begin with the
    // first inflated one.
    if (!IsErrorPending())
        MoveByteIndex(file->GetByteIndex());
}

void PERSISTENT_COMPRESSED_FILE_PROXY::PhysicalClose()
{
    if (!SourceArchive.IsNull() && SourceArchive->ItIsOpen())
        SourceArchive->Close();
    SourceArchive.Reset();
    // The file handed to OpenFromFile is closed along with the view, so its owner cannot go on
    // reading it.
    if (!SourceFile.IsNull() && SourceFile->ItIsOpen())
        SourceFile->Close();
    SourceFile.Reset();
}

bool PERSISTENT_COMPRESSED_FILE_PROXY::Refill()
{
    PERSISTENT_FILE *file = SourceFile.Get();
    if (IsErrorPending() || file == nullptr)
        return false;
    const PERSISTENT_PHYSICAL_BUFFERED_FILE *buffered_file =
        dynamic_cast<PERSISTENT_PHYSICAL_BUFFERED_FILE *>(file);
    // A buffered file that uses its flattened read cursor has its position there; the byte index
    // serves otherwise.
    const INT32 position = buffered_file != nullptr && buffered_file->ItUsesFlattenedReadCursor()
                               ? buffered_file->GetFlattenedReadCursor()
                               : file->GetByteIndex();
    // With 100000 bytes in the file and the position at 90000, the last refill takes 10000 instead
    // of 32768.
    const INT32 available_count = file->GetByteCount() - position;
    if (available_count <= 0)
        return false;
    const INT32 count = std::min(INT32(INPUT_BYTE_COUNT), available_count);
    // Reads on from the file's own position, with no seek: moving the source file between refills
    // would break the stream.
    file->ReadBytes(InputBuffer.GetItemArray(), count);
    if (IsErrorPending())
        return false;
    Unzipper.SetInput(InputBuffer.GetItemArray(), count);
    return true;
}

void PERSISTENT_COMPRESSED_FILE_PROXY::CheckReads(const PRIMITIVE_TEXT &source_archive_path)
{
    SourceArchivePath = source_archive_path;
    ItChecksReads = true;
    // Goes back to the inflated stream if an earlier mismatch had switched the view over.
    ItReadsSourceArchive = false;
}

void PERSISTENT_COMPRESSED_FILE_PROXY::ReadSourceArchive(void *bytes, INT32 count, INT32 byte_index)
{
    // Zeroed first, so the early return for an absent archive leaves defined bytes.
    std::memset(bytes, 0, size_t(count));
    // The archive is opened at the first read that needs it and then stays open for later ones.
    if (SourceArchive.IsNull())
    {
        if (SourceArchivePath.IsEmpty() || !PERSISTENT_PHYSICAL_SYSTEM::HasFile(SourceArchivePath))
            return;
        PERSISTENT_PHYSICAL_FILE *source_archive = new PERSISTENT_PHYSICAL_FILE();
        SourceArchive = source_archive;
        source_archive->OpenBinaryInput(SourceArchivePath);
    }
    SourceArchive->SetByteIndex(byte_index);
    SourceArchive->ReadBytes(bytes, count);
    // A failed read may have filled part of the bytes, so they are all zeroed again.
    if (IsErrorPending())
        std::memset(bytes, 0, size_t(count));
}

void PERSISTENT_COMPRESSED_FILE_PROXY::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    if (ItChecksReads && !ItReadsSourceArchive && !ReadRecord.IsNextRead(byte_index, count))
    {
        // The flattened bytes follow another order of reads: none of them is handed out.
        ItReadsSourceArchive = true;
        EnterErrorTrap();
        ReadSourceArchive(bytes, count, byte_index);
        LeaveErrorTrap();
        PRIMITIVE_TEXT message("bad flattened archive : ");
        message.Append(PhysicalFilePath);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        byte_index += count;
        return;
    }
    // Here the byte index counts, unlike in the inflated stream: it is the position read in the
    // source archive.
    if (ItReadsSourceArchive)
    {
        ReadSourceArchive(bytes, count, byte_index);
        byte_index += count;
        return;
    }
    // Any shortfall counts as corrupt, including a source file that ends early. The flag is not
    // cleared here, so later reads from the stream raise the error again.
    if (count != 0 && !ReadInflatedBytes(Unzipper, bytes, count, [this] { return Refill(); }))
        ItHasCorruptData = true;
    if (ItHasCorruptData)
        RaiseCompressedDataError(PhysicalFilePath);
    byte_index += count;
}

META_DEFINE_NAMED_CLASS(PERSISTENT_COMPRESSED_FILE_PROXY, "PERSISTENT_COMPRESSED_FILE_PROXY")
