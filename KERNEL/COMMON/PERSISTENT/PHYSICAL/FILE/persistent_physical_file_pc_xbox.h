#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"

class HOST_FILE;

// A file on disk, named by its physical path. Its physical hooks open, read, write, seek and
// close the disk file; every physical seek adds PhysicalFirstByteIndex. A failure raises the
// pending error with the operation's message followed by PhysicalFilePath; after a read or a
// write the byte index has moved by the requested count, also after a failure.
class PERSISTENT_PHYSICAL_FILE : public PERSISTENT_FILE
{
public:
    // A closed file without path.
    PERSISTENT_PHYSICAL_FILE();
    // A closed file of the path.
    explicit PERSISTENT_PHYSICAL_FILE(const PRIMITIVE_TEXT &path);
    // A closed file whose bytes are the byte count bytes from the first byte index of the path.
    PERSISTENT_PHYSICAL_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index, INT32 byte_count);
    // Closes the stream when it is still open, then the disk file.
    ~PERSISTENT_PHYSICAL_FILE() override;

    // Opening on a path: each sets PhysicalFilePath, the first byte index 0 and the byte count
    // (0 for output, unknown for input), then opens the stream in its mode. Nothing while an
    // error is pending. The stream's own open modes stay available for a file whose path is set.
    using META_STREAM::OpenBinaryInput;
    using META_STREAM::OpenBinaryOutput;
    using META_STREAM::OpenMetaInput;
    using META_STREAM::OpenMetaOutput;
    using META_STREAM::OpenTextInput;
    using META_STREAM::OpenTextOutput;
    // Raw binary output, no header.
    void OpenBinaryOutput(const PRIMITIVE_TEXT &path);
    // Raw binary input.
    void OpenBinaryInput(const PRIMITIVE_TEXT &path);
    // Binary output with the meta-stream header and the tag flag.
    void OpenMetaOutput(const PRIMITIVE_TEXT &path, bool tag_flag);
    // Binary input with the meta-stream header.
    void OpenMetaInput(const PRIMITIVE_TEXT &path);
    // Text output.
    void OpenTextOutput(const PRIMITIVE_TEXT &path);
    // Text input.
    void OpenTextInput(const PRIMITIVE_TEXT &path);

    // Copies the path and answers whether a regular file exists there (always while a
    // flattening record is replayed).
    bool FindPhysicalFilePath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path) override;
    // Reads the whole file of the physical path as text (PhysicalReadText).
    bool ReadTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path) override;
    // Output: the byte count becomes 0. Input with an unknown byte count: the bytes of the disk
    // file from the first byte index on.
    void UpdateByteCount() override;

    // Opens the disk file at PhysicalFilePath for the stream's direction: output creates or
    // empties it; input opens an existing file whose size fits a signed 32-bit count.
    void PhysicalOpen() override;
    // Output cuts the disk file at the stream's byte count, then closes; input closes.
    void PhysicalClose() override;
    // Writes all count bytes at the current position.
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override;
    // Reads all count bytes at the current position.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Moves the disk position to PhysicalFirstByteIndex plus the index.
    void PhysicalSetByteIndex(INT32 byte_index) override;

    // True while a disk file is open.
    bool HasDiskFile() const { return DiskFile != nullptr; }

    META_DECLARE_CLASS()

protected:
    // The open disk file, null while none is open.
    HOST_FILE *GetDiskFile() const { return DiskFile; }
    // Opens the disk file of the path for the stream's direction; a failure raises the message
    // of the direction, followed by PhysicalFilePath, at the source and line given.
    void OpenDiskFile(const PRIMITIVE_TEXT &path, const char *source, INT32 output_line, INT32 input_line);

private:
    // Sets the path, the first byte index 0 and the byte count of the direction; false while
    // an error is pending.
    bool SetLocation(const PRIMITIVE_TEXT &path, bool it_is_output);
    // Closes and frees the disk file; nothing when none is open.
    void ReleaseDiskFile();

    HOST_FILE *DiskFile;
};

// Raises the pending error "message" followed by the file's physical path, at the source and line.
void RaisePersistentFileError(const char *source, INT32 line, const char *message,
                              const PRIMITIVE_TEXT &path);
