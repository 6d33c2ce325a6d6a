#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class PERSISTENT_ARCHIVE_TABLE;

// One read delivered while a flattened archive was generated: the table entry that holds its
// first byte (NO_INDEX for none), its first byte in the source archive and its byte count.
struct PERSISTENT_FLATTENED_READ
{
    INT32 EntryIndex;
    INT32 FirstByteIndex;
    INT32 ByteCount;
};

// The reads a flattened archive was generated from, in order, kept in a file beside it: the
// same name with the extension ".reads", holding the version of the readers that made the reads
// and the read count as 32-bit little-endian words, then each read as three such words (entry
// index, first byte, byte count). Reading the archive checks each read against the next one of
// the record.
class PERSISTENT_FLATTENED_READ_RECORD
{
public:
    // The version of the reads the loads make. Raise it with any change that alters the
    // sequence of reads or their byte counts (a meta type's walk over its fields, a reader that
    // takes its bytes in other pieces): a record of another version is refused, so that its
    // archive is read from its source and generated again.
    static constexpr UINT32 READER_VERSION = 4;

    // What reading a record file found.
    enum class READ_RESULT
    {
        // No record beside the archive.
        Missing,
        // A whole record.
        Read,
        // A record cut short, of another reader version, with a bad count or a bad read.
        Bad
    };

    // Returns the path of the record of the flattened archive: its extension made ".reads".
    static PRIMITIVE_TEXT GetRecordPath(const PRIMITIVE_TEXT &flattened_path);

    // Forgets the entries and the reads.
    void SetEmpty();
    // Keeps the byte range of each entry of the table, to tell the entry of a read.
    void SetEntries(const PERSISTENT_ARCHIVE_TABLE &table);
    // Returns the first entry whose stored bytes hold the byte, NO_INDEX for none.
    INT32 FindEntryIndex(INT32 byte_index) const;
    // Appends a read of the count bytes from the first byte.
    void AddRead(INT32 first_byte_index, INT32 byte_count);
    // Returns the number of reads.
    INT32 GetReadCount() const { return ReadCount; }
    // Returns the read of the index.
    const PERSISTENT_FLATTENED_READ &GetRead(INT32 index) const { return ReadArray[index]; }
    // Tells whether the read is the next one of the record, and moves past it when it is.
    bool IsNextRead(INT32 first_byte_index, INT32 byte_count);

    // Writes the record to the physical path through a replacing file: the file is replaced
    // only once it is whole. False, with nothing pending, when it could not be written.
    bool Write(const PRIMITIVE_TEXT &path) const;
    // Reads the record of the physical path, and starts the checks at its first read.
    READ_RESULT Read(const PRIMITIVE_TEXT &path);

private:
    // The byte range of an entry.
    struct ENTRY_RANGE
    {
        INT32 FirstByteIndex;
        INT32 ByteCount;
    };

    PRIMITIVE_PLAIN_ARRAY_OF_<ENTRY_RANGE> EntryRangeArray;
    PRIMITIVE_PLAIN_ARRAY_OF_<PERSISTENT_FLATTENED_READ> ReadArray;
    // The room of the reads grows by doubling: its first ReadCount items are the reads.
    INT32 ReadCount = 0;
    // The read the next check expects.
    INT32 NextReadIndex = 0;
};
