/*
 * Reads whole files through PERSISTENT_SYSTEM and reports failure as a pending error whose message
 * ends with the path.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_file.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"

namespace
{
void RaiseFileError(const char *message, const PRIMITIVE_TEXT &path)
{
    const PRIMITIVE_TEXT text =
        PRIMITIVE_TEXT::AddCharactersAfter(PRIMITIVE_TEXT(message), path.GetCharacters());
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, text.GetCharacters());
}
} // namespace

bool ReadForeignFile(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path)
{
    // With an error already pending nothing is read; otherwise the clearing below would wipe out
    // an error this call did not raise.
    if (IsErrorPending())
        return false;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (path.GetCharacterCount() == 0 || !system.HasInputFile(path))
    {
        RaiseFileError("input file not found : ", path);
        return false;
    }
    // The file is read into a local array, so the caller's bytes change only once every step has
    // succeeded. Each step is skipped when an earlier one failed.
    PRIMITIVE_UINT8_ARRAY content;
    PERSISTENT_FILE_REF file = system.OpenInputFile(path);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (!IsErrorPending())
        file->ReadAllBytes(content);
    if (!IsErrorPending())
        file->Close();
    if (IsErrorPending())
    {
        // The file layer's own message gives way to the one of this helper.
        ClearPendingError();
        RaiseFileError("could not read file : ", path);
        return false;
    }
    bytes.CopyFrom(content);
    return true;
}

bool HasForeignFile(const PRIMITIVE_TEXT &path)
{
    return path.GetCharacterCount() != 0 && PERSISTENT_SYSTEM::GetInstance().HasInputFile(path);
}
