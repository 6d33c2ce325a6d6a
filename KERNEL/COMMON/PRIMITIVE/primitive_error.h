#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The pending error: where a failure was raised and why. Every error object is built in one
// static storage, so at most one error exists, and raising a new one replaces it.
class PRIMITIVE_ERROR
{
public:
    static constexpr INT32 MESSAGE_CHARACTER_COUNT = 255;

    // Takes the stored raise location, keeps at most 255 characters of the message and
    // becomes the pending error.
    explicit PRIMITIVE_ERROR(const char *message);
    // Stops being the pending error.
    virtual ~PRIMITIVE_ERROR();

    PRIMITIVE_ERROR(const PRIMITIVE_ERROR &) = delete;
    PRIMITIVE_ERROR &operator=(const PRIMITIVE_ERROR &) = delete;

    // Every error object is built in the error storage.
    static void *operator new(size_t byte_count);
    // The storage is static: nothing to free.
    static void operator delete(void *address);

    // Returns the source path of the raising file.
    const char *GetSourceFilePath() const { return SourceFilePath; }
    // Returns the source line of the raise, NO_INDEX when none.
    INT32 GetSourceLine() const { return SourceLine; }
    // Returns the message.
    const char *GetMessage() const { return Message; }
    // Replaces the message, keeping at most 255 characters.
    void SetMessage(const char *message);

private:
    const char *SourceFilePath;
    INT32 SourceLine;
    char Message[MESSAGE_CHARACTER_COUNT + 1];
};

// The pending error raised for bad content: script and grammar lines, mount requests,
// missing or unremovable input files.
class PRIMITIVE_DATA_ERROR : public PRIMITIVE_ERROR
{
public:
    // Builds the error, then calls the data-error hook.
    explicit PRIMITIVE_DATA_ERROR(const char *message);
};

// Stores the source path and line for the next error object.
void RaiseErrorLocation(const char *source_path, INT32 line);
// Returns the stored raise location.
void GetErrorLocation(const char *&source_path, INT32 &line);
// Returns the one storage where error objects are built, whatever the byte count.
void *GetErrorStorage(size_t byte_count);
// Returns the byte count of the error storage: 2048.
size_t GetErrorStorageSize();

// Hook called with every new pending error.
void ThrowError(PRIMITIVE_ERROR *error);
// Hook called by the constructor of every data error.
void OnDataError(PRIMITIVE_ERROR *error);

// The pending error, null when none: read it through IsErrorPending and GetPendingError, which
// every call that can fail asks and so stay inline.
extern PRIMITIVE_ERROR *PrimitivePendingError;
// Tells whether an error is pending.
inline bool IsErrorPending()
{
    return PrimitivePendingError != nullptr;
}
// Returns the pending error, or null.
inline PRIMITIVE_ERROR *GetPendingError()
{
    return PrimitivePendingError;
}
// Returns the number of errors raised so far, counting from 0 and wrapping; two readings that
// differ tell that an error was raised in between.
UINT32 GetRaisedErrorCount();
// Destroys and clears the pending error.
void ClearPendingError();
// Clears the pending error, then makes the given object the pending one.
void SetPendingError(PRIMITIVE_ERROR *error);

// An error set aside with SetAsidePendingError: the bytes of one built in the error storage,
// or the address of one that lives elsewhere.
struct PRIMITIVE_ERROR_ROOM
{
    alignas(16) unsigned char Bytes[2048];
    PRIMITIVE_ERROR *OtherError = nullptr;
    bool ItHoldsError = false;
};
// Moves the pending error, if any, into the room, leaving none pending; an empty room when none
// is pending.
void SetAsidePendingError(PRIMITIVE_ERROR_ROOM &room);
// Makes the error of the room the pending one again, in place of any pending error, without
// counting a new raise; an empty room changes nothing.
void RestorePendingError(const PRIMITIVE_ERROR_ROOM &room);

// Opens a guarded region.
void EnterErrorTrap();
// Closes the region and clears the pending error.
void CatchPendingError();
// Closes the region unless a catch closed it, and clears the pending error.
void LeaveErrorTrap();
// Returns the number of open guarded regions.
INT32 GetErrorTrapDepth();

// Appends the NUL-terminated text to the collected warning lines.
void AddWarningText(const char *text);
// Empties the collected warning lines.
void ClearWarningText();
// Tells whether warning lines were collected.
bool HasWarningText();
// Returns the collected warning lines, "" when none.
const char *GetWarningText();

// Raises an error of the given class with the message, at the calling source line.
#define RAISE_ERROR(ERROR_CLASS, message)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        static_assert(sizeof(ERROR_CLASS) <= 2048, "error classes fit the error storage");                   \
        RaiseErrorLocation(__FILE__, __LINE__);                                                              \
        new ERROR_CLASS(message);                                                                            \
        ThrowError(GetPendingError());                                                                       \
    } while (false)
