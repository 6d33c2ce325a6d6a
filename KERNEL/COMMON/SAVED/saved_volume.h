#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The result codes of the volume operations.
enum SAVED_RESULT_CODE : INT32
{
    SAVED_RESULT_CODE_Success = 0,
    // A file-system operation failed, or the volume does not support the operation.
    SAVED_RESULT_CODE_Failure = 3,
    SAVED_RESULT_CODE_NotCreated = 4,
    SAVED_RESULT_CODE_HeaderNotWritten = 5,
    SAVED_RESULT_CODE_Missing = 6,
    // The save could not be opened or read, or its header text differs.
    SAVED_RESULT_CODE_Unreadable = 7
};

// A storage volume of saves. Every operation answers a result code and gives its results
// through its out-parameters; none raises. This base volume supports nothing.
class SAVED_VOLUME : public META_COUNTED_OBJECT
{
public:
    // The flag byte set to 1.
    SAVED_VOLUME();
    ~SAVED_VOLUME() override = default;

    // The bytes of one block: 8192.
    virtual INT32 GetBlockSize(INT32 &byte_count);
    // The free blocks of the volume.
    virtual INT32 GetFreeBlockCount(INT32 &block_count);
    // The number of valid saves.
    virtual INT32 GetSaveCount(INT32 &save_count);
    // Whether the save of the name exists.
    virtual INT32 Exists(bool &it_exists, const PRIMITIVE_TEXT &name);
    // Closes the volume.
    virtual INT32 Close();
    // Opens the save of the name, positioned after its header text.
    virtual INT32 Load(const PRIMITIVE_TEXT &name, PERSISTENT_FILE_REF &file);
    // Creates the save of the name and gives it open for output after its header text; the
    // caller writes its data and closes it.
    virtual INT32 Save(const PRIMITIVE_TEXT &name, INT32 ignored, PERSISTENT_FILE_REF &file);

    // Sets the flag when block size x free blocks is at least the byte count; answers the first
    // non-zero code of the two queries.
    INT32 HasFreeSpace(INT32 byte_count, bool &it_has_space);

    META_DECLARE_CLASS()

protected:
    UINT8 Flag;
};
