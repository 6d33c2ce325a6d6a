#pragma once

#include <cstdint>

class HOST_FILE_READER;

// The state of the asynchronous read of a file.
enum HOST_READ_STATE
{
    HOST_READ_NONE,        // no read was started
    HOST_READ_PENDING,     // the read runs; its buffer must stay alive
    HOST_READ_COMPLETE,    // the read ended; GetReadByteCount bytes arrived (fewer at the end of the file)
    HOST_READ_END_OF_FILE, // the read started at or after the end of the file and read nothing
    HOST_READ_CANCELLED,   // the read was cancelled; the buffer holds any part of the bytes
    HOST_READ_FAILED       // the read failed
};

// An open file of the disk: synchronous reads and writes at a byte index, and one
// asynchronous read at a time into a caller's buffer, which the caller tests, waits for or
// cancels. Paths are physical paths (HOST/FILE/host_path.h).
class HOST_FILE
{
public:
    HOST_FILE();
    // Closes the file, after cancelling a read in flight.
    ~HOST_FILE();
    HOST_FILE(const HOST_FILE &) = delete;
    HOST_FILE &operator=(const HOST_FILE &) = delete;

    // Opens an existing regular file for reading from byte 0; false when it cannot.
    bool OpenForInput(const char *path);
    // Opens the file for writing from byte 0, creating it or emptying an existing one; false
    // when it cannot.
    bool OpenForOutput(const char *path);
    // True while the file is open.
    bool IsOpen() const;
    // Cancels a read in flight and closes the file; false when the close reports a failure.
    bool Close();

    // Reads up to count bytes at the byte index, which advances by the bytes read; false on
    // a failure. Fewer bytes than asked arrive only at the end of the file.
    bool Read(void *data, std::uint32_t count, std::uint32_t &read_count);
    // Reads up to count bytes at the offset, leaving the byte index where it is; false on a
    // failure. Fewer bytes than asked arrive only at the end of the file.
    bool ReadAt(std::int64_t offset, void *data, std::uint32_t count, std::uint32_t &read_count);
    // Writes count bytes at the byte index, which advances by the bytes written; false when
    // not all of them could be written.
    bool Write(const void *data, std::uint32_t count, std::uint32_t &written_count);
    // Moves the byte index to the given byte from the start; false when it cannot.
    bool Seek(std::int64_t byte_index);
    // Gives the current byte index; false when it cannot.
    bool GetByteIndex(std::int64_t &byte_index) const;
    // Gives the size of the file in bytes; false when it cannot.
    bool GetByteCount(std::int64_t &byte_count) const;
    // Cuts the file (or extends it with zeros) at the byte index; false when it cannot.
    bool Truncate();

    // Starts reading count bytes at the offset into data, which must stay alive until the
    // read is no longer pending; waits first for a read still in flight. Answers
    // HOST_READ_PENDING, or HOST_READ_END_OF_FILE at once when the offset is at or after the
    // end of the file, or HOST_READ_FAILED.
    HOST_READ_STATE StartRead(std::int64_t offset, void *data, std::uint32_t count);
    // The state of the last asynchronous read, without waiting.
    HOST_READ_STATE TestRead() const;
    // Waits until the last asynchronous read is no longer pending and answers its state.
    HOST_READ_STATE WaitRead();
    // Stops the read in flight; on return nothing writes into its buffer any more.
    void CancelRead();
    // The bytes that the last completed asynchronous read delivered.
    std::uint32_t GetReadByteCount() const;

private:
    int Descriptor;
    HOST_FILE_READER *Reader;
};
