/*
 * Builds pak archives from a folder or from entries in memory, and lists the table of an existing
 * one. A folder is read whole into entries, which then take the same path as entries given by a
 * caller: compress or reuse the stored stream, fill the table, lay out the offsets, compute the
 * checksums and write. That order matters, because offsets need the final stored sizes and the
 * checksum block needs the finished table. Table entries and data blocks are kept in the same
 * order throughout.
 */
#include "TOOLS/PAK/pak_archive_builder.h"

#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>

namespace
{
// Replaces the bytes by their zlib stream, made by the engine's zipper; false when the zipper
// cannot finish the stream.
bool CompressBytes(PRIMITIVE_UINT8_ARRAY &bytes)
{
    COMPRESSED_ZIPPER zipper;
    zipper.Reset();
    std::vector<UINT8> compressed;
    // Appends whatever output the zipper holds to the compressed bytes.
    const auto take_output = [&]()
    {
        const size_t start = compressed.size();
        compressed.resize(start + size_t(zipper.GetOutputByteCount()));
        zipper.TakeOutput(compressed.data() + start);
    };
    INT32 done_count = 0;
    // Write may accept only part of the input, so the output is taken after each call and the rest
    // offered again. Empty input skips this loop and gets its whole stream from Finish.
    while (done_count < bytes.GetItemCount())
    {
        INT32 accepted_count = 0;
        zipper.Write(bytes.GetItemArray() + done_count, bytes.GetItemCount() - done_count, accepted_count);
        done_count += accepted_count;
        take_output();
    }
    for (;;)
    {
        const bool it_has_ended = zipper.Finish();
        // The count is read before the output is taken, as the check below needs to know whether
        // this call produced something.
        const INT32 output_count = zipper.GetOutputByteCount();
        take_output();
        if (it_has_ended)
            break;
        // A call that neither ends the stream nor gives output would repeat forever, so it counts
        // as failure.
        if (output_count == 0)
            return false;
    }
    // Array counts are INT32, so a stream above 2147483647 bytes cannot be held.
    if (compressed.size() > size_t(0x7FFFFFFF))
        return false;
    bytes.SetItemCount(INT32(compressed.size()));
    std::copy(compressed.begin(), compressed.end(), bytes.GetItemArray());
    return true;
}

// Tells whether the two arrays hold the same bytes.
bool HasSameBytes(const PRIMITIVE_UINT8_ARRAY &first, const PRIMITIVE_UINT8_ARRAY &second)
{
    // The count comparison comes first and keeps std::equal from reading past a shorter second
    // array.
    return first.GetItemCount() == second.GetItemCount() &&
           std::equal(first.GetItemArray(), first.GetItemArray() + first.GetItemCount(),
                      second.GetItemArray());
}

// Takes the pending error's message and clears it.
std::string TakeError()
{
    // The text is copied into a string before the error that owns the message is cleared. Without
    // a pending error the result is empty.
    const std::string text = IsErrorPending() ? GetPendingError()->GetMessage() : "";
    ClearPendingError();
    return text;
}
// Writes the first word, the table (its reserved word and count set) and the data blocks in
// order to the physical path; false with the error's message, which is cleared.
bool WriteArchive(std::string &message, const PRIMITIVE_TEXT &archive_path, UINT32 first_word,
                  PERSISTENT_ARCHIVE_TABLE &table, const std::vector<PRIMITIVE_UINT8_ARRAY> &contents)
{
    // The calls are not checked one by one: a failure stays pending and is looked at once after
    // the last write. The second check also catches an error raised by Close.
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryOutput(archive_path);
    file.WriteUINT32(first_word);
    table.Serialize(file);
    for (const PRIMITIVE_UINT8_ARRAY &content : contents)
        file.WriteBytes(content.GetItemArray(), content.GetItemCount());
    if (!IsErrorPending())
        file.Close();
    if (IsErrorPending())
    {
        message = TakeError();
        return false;
    }
    return true;
}
} // namespace

bool BuildPakArchive(std::string &message, const PRIMITIVE_TEXT &folder_path,
                     const PRIMITIVE_TEXT &archive_path, bool it_compresses)
{
    // The root must end in a backslash, because its length is cut from the front of every path
    // below.
    PRIMITIVE_TEXT root(folder_path);
    if (!root.EndsWithCharacter('\\'))
        root.AppendCharacter('\\');
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(root))
    {
        message = std::string("folder not found : ") + root.GetCharacters();
        return false;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE file_entries;
    ScanPhysicalDirectory(file_entries, root, false, true);
    // Every file is held in memory at once, so the folder's total size matters as well as that of
    // the archive.
    std::vector<PAK_ARCHIVE_ENTRY> entries(size_t(file_entries.GetItemCount()));
    for (INT32 index = 0; index < file_entries.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &path = file_entries[index].Path;
        PAK_ARCHIVE_ENTRY &entry = entries[size_t(index)];
        if (!PhysicalReadBytes(entry.Bytes, path))
        {
            message = std::string("could not read file : ") + path.GetCharacters();
            return false;
        }
        // With the root "C:\src\" of 7 characters, "C:\src\maps\Dojo.txt" gives the directory
        // "maps\", stored as "MAPS\", and the name "dojo.txt". A file directly in the root gets an
        // empty directory.
        const PRIMITIVE_TEXT directory =
            PERSISTENT_FILE_PATH::GetDirectoryPath(path).GetTextFromIndex(root.GetCharacterCount());
        entry.LogicalDirectory = directory.GetUppercaseText();
        entry.LogicalFileName = PERSISTENT_FILE_PATH::GetFileName(path).GetLowercaseText();
        entry.ItIsCompressed = it_compresses;
    }
    return BuildPakArchiveFromEntries(message, entries, archive_path);
}

bool BuildPakArchiveFromEntries(std::string &message, const std::vector<PAK_ARCHIVE_ENTRY> &entries,
                                const PRIMITIVE_TEXT &archive_path, PAK_STREAM_STORE *store)
{
    PERSISTENT_ARCHIVE_TABLE table;
    std::vector<PRIMITIVE_UINT8_ARRAY> contents;
    contents.reserve(entries.size());
    for (const PAK_ARCHIVE_ENTRY &source : entries)
    {
        PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = table.AppendEntry();
        entry.LogicalDirectory = source.LogicalDirectory.GetCharacters();
        entry.LogicalFileName = source.LogicalFileName.GetCharacters();
        entry.ByteCount = source.Bytes.GetItemCount();
        // The directory already ends in a backslash or is empty, so joining needs no separator.
        // The result is the store's key and names the file in messages.
        const std::string logical_path =
            std::string(source.LogicalDirectory.GetCharacters()) + source.LogicalFileName.GetCharacters();
        PAK_STREAM_STORE::STREAM *stored = nullptr;
        if (source.ItIsCompressed && store != nullptr)
        {
            const auto found = store->Streams.find(logical_path);
            // The path alone is not enough: the stored stream is reused only when the source bytes
            // are identical, which also covers a change that keeps the size.
            if (found != store->Streams.end() && HasSameBytes(found->second.Bytes, source.Bytes))
                stored = &found->second;
        }
        if (stored != nullptr)
            contents.push_back(stored->Stream);
        else
        {
            // CompressBytes works in place, so it is given the copy in contents and the caller's
            // entry stays as it was.
            contents.push_back(source.Bytes);
            if (source.ItIsCompressed && !CompressBytes(contents.back()))
            {
                message = "could not compress file : " + logical_path;
                return false;
            }
            // The source bytes are kept beside the stream for the next comparison. An older stream
            // under the same path is replaced, while paths absent from this write stay in the
            // store.
            if (source.ItIsCompressed && store != nullptr)
                store->Streams[logical_path] = {source.Bytes, contents.back()};
        }
        // Taken after compression, so it is the size in the archive, while ByteCount remains the
        // size of the source.
        entry.StoredByteCount = contents.back().GetItemCount();
        entry.Compressed = source.ItIsCompressed ? 1 : 0;
    }
    // The checksums of the table and of each entry's stored bytes end the archive.
    table.AppendChecksumEntry();
    // Offsets wait until the checksum entry is appended, since the data begins behind the complete
    // table. If the header took 200 bytes and the first two blocks 50 and 30, the offsets would be
    // 200 and 250, and the next block would start at 280.
    INT64 first_byte_index = table.GetFileHeaderByteCount();
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
    {
        table.GetEntry(index).FirstByteIndex = INT32(first_byte_index);
        first_byte_index += table.GetEntry(index).StoredByteCount;
        // The sum is kept in 64 bits and checked after each block, so the next offset fits when it
        // is narrowed to INT32.
        if (first_byte_index > INT64(0x7FFFFFFF))
        {
            message = "archive larger than 2 GiB";
            return false;
        }
    }
    // At this point contents holds only the file blocks, so there is one checksum per source
    // entry, taken over the bytes as stored.
    std::vector<UINT32> checksums;
    checksums.reserve(contents.size());
    for (const PRIMITIVE_UINT8_ARRAY &content : contents)
        checksums.push_back(
            PERSISTENT_ARCHIVE_TABLE::GetChecksum(content.GetItemArray(), content.GetItemCount()));
    // The checksum block goes last, matching its entry at the end of the table. It is made only
    // now because it covers the table, whose offsets must be final.
    contents.emplace_back();
    table.MakeChecksumEntryBytes(contents.back(), checksums.data());
    return WriteArchive(message, archive_path, 0, table, contents);
}

bool BuildEmptyFlattenedPakArchive(std::string &message, const PRIMITIVE_TEXT &archive_path)
{
    PERSISTENT_ARCHIVE_TABLE table;
    // The one block starts empty and becomes an 8-byte zlib stream; no table entry refers to it.
    std::vector<PRIMITIVE_UINT8_ARRAY> contents(1);
    if (!CompressBytes(contents[0]))
    {
        message = "could not compress the empty data";
        return false;
    }
    // The first word here is the header size, 44 for an empty table, where an ordinary archive has
    // 0.
    return WriteArchive(message, archive_path, UINT32(table.GetFileHeaderByteCount()), table, contents);
}

bool ListPakArchive(std::vector<std::string> &lines, std::string &message, const PRIMITIVE_TEXT &archive_path)
{
    PERSISTENT_ARCHIVE_TABLE table;
    PERSISTENT_FILE_DESCRIPTOR_TABLE descriptors;
    bool it_is_flattened = false;
    if (!table.Read(descriptors, archive_path, true, it_is_flattened))
    {
        message = TakeError();
        return false;
    }
    // The checksum entry is the last one, so lowering the count by one leaves it out of the file
    // lines.
    const INT32 file_count = table.GetEntryCount() - (table.HasChecksumEntry() ? 1 : 0);
    for (INT32 index = 0; index < file_count; ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = table.GetEntry(index);
        // Lines are added behind what the caller's list already holds. Each gives path, offset,
        // size, stored size and compressed flag, for example "MAPS\dojo.txt, 200, 5000, 5000, 0".
        lines.push_back(std::string(entry.LogicalDirectory.GetCharacters()) +
                        entry.LogicalFileName.GetCharacters() + ", " + std::to_string(entry.FirstByteIndex) +
                        ", " + std::to_string(entry.ByteCount) + ", " +
                        std::to_string(entry.StoredByteCount) + ", " + std::to_string(entry.Compressed));
    }
    // A flattened archive keeps its source's checksum entry, not the checksums.
    if (table.HasChecksumEntry() && !it_is_flattened)
        lines.push_back("(checksums)");
    if (it_is_flattened)
        lines.push_back("(flattened)");
    return true;
}

// Turns a host path into one the engine accepts: "/tmp/a.pak" becomes "Z:\tmp\a.pak" and
// "out/a.pak" becomes ".\out\a.pak". A path that IsPhysicalPath accepts only has its slashes
// turned.
PRIMITIVE_TEXT GetPakPhysicalPath(const std::string &path)
{
    std::string converted = path;
    for (char &character : converted)
    {
        if (character == '/')
            character = '\\';
    }
    // The original path is tested, as the converted one has no forward slash left.
    if (!path.empty() && path[0] == '/')
    {
        // Drive Z is mapped to the host's root before the path is returned, since the new path
        // means nothing without that mapping.
        SetHostDriveRoot('Z', "/");
        converted = "Z:" + converted;
    }
    else if (!PERSISTENT_FILE_PATH::IsPhysicalPath(PRIMITIVE_TEXT(converted.c_str())))
        converted = ".\\" + converted;
    return PRIMITIVE_TEXT(converted.c_str());
}
