/*
 * Keeps the program's single pending error, together with guarded regions and collected warning
 * text. A raise stores its source location, then constructs the error in a static buffer, and the
 * constructor makes it pending and counts it. Callers test the pending pointer instead of catching
 * C++ exceptions. Clearing runs the destructor but frees no memory, and a pending error can be
 * moved out to a room and brought back later. All of this state is global and is changed without
 * locking.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <cstring>
#include <new>

namespace
{
constexpr size_t ERROR_STORAGE_SIZE = 2048;

alignas(16) unsigned char ErrorStorage[ERROR_STORAGE_SIZE];
const char *RaiseSourcePath;
INT32 RaiseSourceLine = NO_INDEX;
INT32 ErrorTrapDepth;
INT32 ErrorTrapSerial;
// Serial of the region that CatchPendingError has already closed, or NO_INDEX; LeaveErrorTrap
// reads it to avoid lowering the depth twice.
INT32 CaughtErrorTrapSerial = NO_INDEX;
UINT32 RaisedErrorCount;

// The collected warning lines: built on first use, so a warning added during static
// initialisation finds it, and destroyed at exit.
PRIMITIVE_TEXT &GetWarningTextObject()
{
    static PRIMITIVE_TEXT warning_text;
    return warning_text;
}

// Tells by address whether the error lives in the static buffer; SetPendingError can make one from
// elsewhere pending.
bool ItIsStoredError(const PRIMITIVE_ERROR *error)
{
    return static_cast<const void *>(error) == static_cast<const void *>(ErrorStorage);
}

// Reads and clears the pending error first, then ends the stored object's life.
void DestroyPendingError()
{
    PRIMITIVE_ERROR *error = PrimitivePendingError;
    PrimitivePendingError = nullptr;
    if (error != nullptr)
        error->~PRIMITIVE_ERROR();
}

void CopyMessage(char *destination, const char *message)
{
    if (message == nullptr)
        message = "";
    std::strncpy(destination, message, PRIMITIVE_ERROR::MESSAGE_CHARACTER_COUNT);
    // strncpy writes no NUL when the message fills the whole count, so a 300-character message
    // keeps its first 255 and is ended here.
    destination[PRIMITIVE_ERROR::MESSAGE_CHARACTER_COUNT] = 0;
}
} // namespace

PRIMITIVE_ERROR *PrimitivePendingError;

static_assert(sizeof(PRIMITIVE_ERROR) <= ERROR_STORAGE_SIZE);

// The location comes from the last RaiseErrorLocation call, so that call must come before the
// construction, as in RAISE_ERROR.
PRIMITIVE_ERROR::PRIMITIVE_ERROR(const char *message)
    : SourceFilePath(RaiseSourcePath), SourceLine(RaiseSourceLine)
{
    CopyMessage(Message, message);
    // The object that was pending shared this storage: its life ended with this construction.
    if (PrimitivePendingError != nullptr)
        PrimitivePendingError = nullptr;
    PrimitivePendingError = this;
    ++RaisedErrorCount;
}

// Leaves the pointer alone when the pending error lives outside the static buffer.
PRIMITIVE_ERROR::~PRIMITIVE_ERROR()
{
    if (PrimitivePendingError != nullptr && ItIsStoredError(PrimitivePendingError))
        PrimitivePendingError = nullptr;
}

// The byte count is not checked here; RAISE_ERROR checks the class size at compile time.
void *PRIMITIVE_ERROR::operator new(size_t byte_count)
{
    return GetErrorStorage(byte_count);
}

void PRIMITIVE_ERROR::operator delete(void *)
{
}

void PRIMITIVE_ERROR::SetMessage(const char *message)
{
    CopyMessage(Message, message);
}

// The base constructor has already made the error pending when the hook runs, so the hook can find
// it through GetPendingError.
PRIMITIVE_DATA_ERROR::PRIMITIVE_DATA_ERROR(const char *message) : PRIMITIVE_ERROR(message)
{
    OnDataError(this);
}

void RaiseErrorLocation(const char *source_path, INT32 line)
{
    RaiseSourcePath = source_path;
    RaiseSourceLine = line;
}

void GetErrorLocation(const char *&source_path, INT32 &line)
{
    source_path = RaiseSourcePath;
    line = RaiseSourceLine;
}

void *GetErrorStorage(size_t)
{
    return ErrorStorage;
}

size_t GetErrorStorageSize()
{
    return ERROR_STORAGE_SIZE;
}

void ThrowError(PRIMITIVE_ERROR *)
{
}

void OnDataError(PRIMITIVE_ERROR *)
{
}

UINT32 GetRaisedErrorCount()
{
    return RaisedErrorCount;
}

void ClearPendingError()
{
    DestroyPendingError();
}

// The earlier error's destructor runs first, so the argument must not be the error that is already
// pending.
void SetPendingError(PRIMITIVE_ERROR *error)
{
    DestroyPendingError();
    PrimitivePendingError = error;
}

void SetAsidePendingError(PRIMITIVE_ERROR_ROOM &room)
{
    // The header writes the room size as a literal; this stops the build if the two sizes part,
    // since the copies rely on them being equal.
    static_assert(sizeof(room.Bytes) == ERROR_STORAGE_SIZE);
    room.ItHoldsError = PrimitivePendingError != nullptr;
    // Null here with ItHoldsError set means the error is in Bytes; RestorePendingError chooses its
    // path by this.
    room.OtherError = nullptr;
    if (!room.ItHoldsError)
        return;
    // A stored object's bytes leave the storage as they are, to come back to the same place.
    if (ItIsStoredError(PrimitivePendingError))
        std::memcpy(room.Bytes, ErrorStorage, ERROR_STORAGE_SIZE);
    else
        room.OtherError = PrimitivePendingError;
    PrimitivePendingError = nullptr;
}

void RestorePendingError(const PRIMITIVE_ERROR_ROOM &room)
{
    if (!room.ItHoldsError)
        return;
    // The current error must end before the copy below overwrites the buffer it may occupy.
    DestroyPendingError();
    if (room.OtherError != nullptr)
    {
        PrimitivePendingError = room.OtherError;
        return;
    }
    std::memcpy(ErrorStorage, room.Bytes, ERROR_STORAGE_SIZE);
    // The buffer now holds copied bytes, not a newly constructed object, so launder is used to get
    // a usable pointer from its address.
    PrimitivePendingError = std::launder(reinterpret_cast<PRIMITIVE_ERROR *>(ErrorStorage));
}

void EnterErrorTrap()
{
    ++ErrorTrapDepth;
    ++ErrorTrapSerial;
    CaughtErrorTrapSerial = NO_INDEX;
}

void CatchPendingError()
{
    --ErrorTrapDepth;
    CaughtErrorTrapSerial = ErrorTrapSerial;
    DestroyPendingError();
}

// Follows a region whether or not it was caught. From zero, entering gives depth 1 and serial 1; a
// catch lowers the depth to 0 and records serial 1, so the match here skips a second decrement.
// Without a catch the record is NO_INDEX and the depth drops here.
void LeaveErrorTrap()
{
    if (CaughtErrorTrapSerial != ErrorTrapSerial)
        --ErrorTrapDepth;
    CaughtErrorTrapSerial = NO_INDEX;
    DestroyPendingError();
}

INT32 GetErrorTrapDepth()
{
    return ErrorTrapDepth;
}

void AddWarningText(const char *text)
{
    GetWarningTextObject().AppendCharacters(text);
}

void ClearWarningText()
{
    GetWarningTextObject().SetEmpty();
}

bool HasWarningText()
{
    return !GetWarningTextObject().IsEmpty();
}

const char *GetWarningText()
{
    return GetWarningTextObject().GetCharacters();
}
