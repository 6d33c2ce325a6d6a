// The flattened-archive part of the buffered file: generating a flattened archive from the
// bytes delivered while its source archive is read, and opening one for reading.

#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_unzipper.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

void PERSISTENT_PHYSICAL_BUFFERED_FILE::GenerateFlattenedFile(const PRIMITIVE_TEXT &archive_path,
                                                              const PRIMITIVE_TEXT &flattened_path)
{
    // Only one generation can be attached at a time; a second request is dropped without an error.
    if (IsErrorPending() || ItGeneratesFlattenedFlag)
        return;
    LogFormat("Start generating flattened file %s\n", flattened_path.GetCharacters());
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> output(new PERSISTENT_PHYSICAL_REPLACING_FILE());
    // The trap holds back the error of the open itself, so the caller gets the one raised below,
    // which names the flattened path.
    EnterErrorTrap();
    output->OpenBinaryOutput(flattened_path);
    LeaveErrorTrap();
    if (!output->ItIsOpen())
    {
        RaisePersistentFileError(__FILE__, __LINE__, "could not write file : ", flattened_path);
        return;
    }
    // The source's table again, read apart from the buffered reads.
    PERSISTENT_ARCHIVE_TABLE table;
    {
        // A separate file object reads the table, so the byte index and the buffers of this file
        // stay where they are.
        PERSISTENT_PHYSICAL_FILE source;
        source.OpenBinaryInput(archive_path);
        // Steps over the archive's first word, so that the table is read from its own start.
        if (!IsErrorPending())
            source.ReadUInt32();
        table.Serialize(source);
        if (!IsErrorPending())
            source.Close();
    }
    // The zero holds the place of the data offset, which is known only once the table is written.
    // With a table of 96 bytes, data_offset becomes 4 + 96 = 100; that value then overwrites the
    // zero, and the index goes back to 100, where the compressed data starts.
    output->WriteUINT32(0);
    table.Serialize(*output);
    const INT32 data_offset = output->GetByteIndex();
    output->SetByteIndex(0);
    output->WriteUINT32(UINT32(data_offset));
    output->SetByteIndex(data_offset);
    // Covers the source read and the header writes together; nothing is attached yet, so
    // discarding the output is the whole cleanup.
    if (IsErrorPending())
    {
        output->Discard();
        return;
    }
    FlattenedFile = output.Get();
    FlattenedReadRecord.SetEmpty();
    FlattenedReadRecord.SetEntries(table);
    FlattenedZipper = new COMPRESSED_ZIPPER();
    FlattenedZipper->Reset();
    // Set last, because DeliverBytes and PhysicalClose use the file and the zipper as soon as the
    // flag is on.
    ItGeneratesFlattenedFlag = true;
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::OpenFlattenedFile(bool it_is_flattened)
{
    if (!it_is_flattened)
    {
        ItUsesFlattenedReadCursorFlag = false;
        return;
    }
    if (IsErrorPending())
        return;
    LogFormat("Opening flattened file %s\n", PhysicalFilePath.GetCharacters());
    SetByteIndex(0);
    const INT32 data_offset = ReadInt32();
    SetByteIndex(data_offset);
    if (IsErrorPending())
        return;
    // The cursor is set and turned on only after the offset word is read: with the flag on,
    // PhysicalRead takes its position from the cursor and no longer from the byte index.
    FlattenedReadCursor = data_offset;
    ItUsesFlattenedReadCursorFlag = true;
}

// Proves completeness by inflating the data chunk by chunk until zlib reports the end of the
// stream. A file cut short runs out of bytes before that and gives false, as does a wrong first
// word or a read error.
bool PERSISTENT_PHYSICAL_BUFFERED_FILE::IsCompleteFlattenedFile(const PRIMITIVE_TEXT &path,
                                                                INT32 header_byte_count)
{
    if (IsErrorPending())
        return false;
    constexpr INT32 CHUNK_BYTE_COUNT = 0x8000;
    bool it_is_complete = false;
    EnterErrorTrap();
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryInput(path);
        if (!IsErrorPending() && file.ReadInt32() == header_byte_count && !IsErrorPending())
        {
            file.SetByteIndex(header_byte_count);
            COMPRESSED_UNZIPPER unzipper;
            PRIMITIVE_UINT8_ARRAY chunk;
            chunk.SetItemCount(CHUNK_BYTE_COUNT);
            bool it_fails = false;
            while (!it_is_complete && !it_fails && !IsErrorPending() && file.GetRemainingByteCount() > 0)
            {
                const INT32 count = file.GetRemainingByteCount() < CHUNK_BYTE_COUNT
                                        ? file.GetRemainingByteCount()
                                        : CHUNK_BYTE_COUNT;
                file.ReadBytes(chunk.GetItemArray(), count);
                if (IsErrorPending())
                    break;
                unzipper.SetInput(chunk.GetItemArray(), count);
                // Inflates everything this input gives, discarding it.
                unzipper.Read(nullptr, 0x7FFFFFFF);
                it_is_complete = unzipper.GetLastResult() == Z_STREAM_END;
                // All output was asked for, so input left over without a stream end means the
                // inflater is stuck. Z_BUF_ERROR is no failure here: zlib gives it when it can't
                // go on without more input, which the next chunk brings.
                it_fails = !it_is_complete &&
                           (unzipper.HasInput() ||
                            (unzipper.GetLastResult() != Z_OK && unzipper.GetLastResult() != Z_BUF_ERROR));
            }
        }
        if (file.ItIsOpen() && !IsErrorPending())
            file.Close();
    }
    // Asked before the trap is left, because no error stays pending afterwards and a failed read
    // or close would go unnoticed.
    it_is_complete = it_is_complete && !IsErrorPending();
    LeaveErrorTrap();
    return it_is_complete;
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::WriteFlattenedOutput()
{
    const INT32 count = FlattenedZipper->GetOutputByteCount();
    if (count <= 0)
        return;
    // The scratch array only grows, so its item count may exceed count; the write below must use
    // count.
    if (FlattenedOutput.GetItemCount() < count)
        FlattenedOutput.SetItemCount(count);
    FlattenedZipper->TakeOutput(FlattenedOutput.GetItemArray());
    FlattenedFile->WriteBytes(FlattenedOutput.GetItemArray(), count);
}

// Feeds the zipper until it has taken every byte, emptying its output after each step. Of 100
// bytes it may accept 60 and then 40; source and count move by what was accepted.
void PERSISTENT_PHYSICAL_BUFFERED_FILE::WriteFlattenedBytes(const void *bytes, INT32 count)
{
    if (!ItGeneratesFlattenedFlag || count <= 0)
        return;
    // The reader's bytes are delivered whatever happens to the flattened file.
    EnterErrorTrap();
    const UINT8 *source = static_cast<const UINT8 *>(bytes);
    bool it_progresses = true;
    while (count > 0 && it_progresses && !IsErrorPending())
    {
        INT32 accepted_count = 0;
        FlattenedZipper->Write(source, count, accepted_count);
        // Must be asked before WriteFlattenedOutput takes the output away. A step that accepts
        // nothing but frees output still counts as progress; one that does neither ends the loop
        // instead of spinning.
        const bool it_has_output = FlattenedZipper->GetOutputByteCount() > 0;
        WriteFlattenedOutput();
        source += accepted_count;
        count -= accepted_count;
        it_progresses = accepted_count > 0 || it_has_output;
    }
    const bool it_is_written = count == 0 && !IsErrorPending();
    LeaveErrorTrap();
    // Runs outside the trap, so the reader sees no error. Abandoning clears the flag, and later
    // deliveries return at the top of this method.
    if (!it_is_written)
    {
        LogFormat("could not write file %s", FlattenedFile->GetPhysicalFilePath().GetCharacters());
        AbandonFlattenedFile();
    }
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::FinishFlattenedFile()
{
    if (!ItGeneratesFlattenedFlag)
        return;
    EnterErrorTrap();
    bool it_is_finished = false;
    bool it_progresses = true;
    // One Finish call may not flush everything, so it is repeated with the output drained between
    // calls. A call that neither finishes nor yields output stops the loop and leaves
    // it_is_finished false.
    while (!it_is_finished && it_progresses && !IsErrorPending())
    {
        it_is_finished = FlattenedZipper->Finish();
        it_progresses = FlattenedZipper->GetOutputByteCount() > 0;
        WriteFlattenedOutput();
    }
    // The record goes first: a flattened file is never left beside no record of its reads.
    const PRIMITIVE_TEXT record_path =
        PERSISTENT_FLATTENED_READ_RECORD::GetRecordPath(FlattenedFile->GetPhysicalFilePath());
    if (it_is_finished && !IsErrorPending() && !FlattenedReadRecord.Write(record_path))
        it_is_finished = false;
    if (it_is_finished && !IsErrorPending())
        FlattenedFile->Close();
    // Closing is what puts the new file in place, so success is judged by IsReplaced and not by
    // the close alone.
    const bool it_is_replaced = it_is_finished && !IsErrorPending() && FlattenedFile->IsReplaced();
    LeaveErrorTrap();
    if (!it_is_replaced)
    {
        // The path is taken from FlattenedFile, so it has to be logged before AbandonFlattenedFile
        // drops the reference.
        LogFormat("could not write file %s", FlattenedFile->GetPhysicalFilePath().GetCharacters());
        AbandonFlattenedFile();
        return;
    }
    ItGeneratesFlattenedFlag = false;
    FlattenedFile.Reset();
    FlattenedZipper.Reset();
    LogText("End generating flattened file\n");
}

// Also called by the destructor when nothing is attached, hence the null test. The read record is
// left as it is, since GenerateFlattenedFile empties it before use.
void PERSISTENT_PHYSICAL_BUFFERED_FILE::AbandonFlattenedFile()
{
    ItGeneratesFlattenedFlag = false;
    if (!FlattenedFile.IsNull())
        FlattenedFile->Discard();
    FlattenedFile.Reset();
    FlattenedZipper.Reset();
}
