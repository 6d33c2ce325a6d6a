#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

class PERSISTENT_FILE;

// A meta stream whose bytes live in memory, in a rope of 8192-byte blocks: block k holds bytes
// 8192k to 8192k + 8191, and growing never moves the bytes written. Opening and closing keep
// the bytes (an output open empties them, as every output stream starts at byte count 0); the
// whole content goes to a file or comes from one in one call.
class PERSISTENT_MEMORY_STREAM : public META_STREAM
{
public:
    // The byte count of one block.
    static constexpr INT32 BLOCK_BYTE_COUNT = 8192;

    // Closed, empty.
    PERSISTENT_MEMORY_STREAM();
    // Closes the stream when it is still open.
    ~PERSISTENT_MEMORY_STREAM() override;

    // Writes the whole content to the file of the path, block after block. Errors are cleared:
    // a failure leaves a missing or partial file. The stream need not be open; its byte index
    // stays.
    void WriteFile(const PRIMITIVE_TEXT &path);
    // Replaces the content by the whole content of the file of the path. Errors are cleared: a
    // failed read leaves the byte count of the file with the unread bytes as they were; a file
    // that cannot be opened leaves the content unchanged. The byte index stays.
    void ReadFile(const PRIMITIVE_TEXT &path);
    // Writes the whole content to the file of the path, as WriteFile does, but a failure stays
    // pending; nothing while an error is pending.
    void SaveToFile(const PRIMITIVE_TEXT &path);
    // Replaces the content by the whole content of the file of the path, as ReadFile does, but
    // a failure (a missing file too) stays pending; nothing while an error is pending.
    void LoadFromFile(const PRIMITIVE_TEXT &path);

    // Copies the bytes into the rope at the byte index.
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override;
    // Copies the bytes out of the rope at the byte index.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Sets the rope's byte count, adding or freeing blocks.
    void PhysicalSetByteCount(INT32 byte_count) override;
    // The rope's byte count.
    void PhysicalGetByteCount(INT32 &byte_count) override { byte_count = ByteRope.GetItemCount(); }

    // The bytes.
    const PRIMITIVE_ROPE_OF_<UINT8> &GetByteRope() const { return ByteRope; }

private:
    // Writes every block to the open file; the last block only as far as the content goes.
    void WriteBlocks(PERSISTENT_FILE &file);
    // Sizes the content to the open file's byte count and reads every block from it.
    void ReadBlocks(PERSISTENT_FILE &file);

    PRIMITIVE_ROPE_OF_<UINT8> ByteRope;
};
