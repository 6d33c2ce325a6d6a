/*
 * Loads a whole file's text inside an error trap: opening for input, reading and closing each wait
 * on the success of the step before, and the caller's text is written last.
 */
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_text_file.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

bool ReadScriptTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending() || path.GetCharacterCount() == 0)
        return false;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(path))
        return false;
    // The file layer's errors stay inside: the caller reports a missing file its own way.
    EnterErrorTrap();
    PRIMITIVE_TEXT content;
    PERSISTENT_FILE_REF file = system.OpenInputFile(path);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (!IsErrorPending())
        file->ReadText(content);
    if (!IsErrorPending())
        file->Close();
    // Asked before the trap is left, while a failure of the steps above still shows; a failed
    // close counts as a failed read.
    const bool it_is_read = !IsErrorPending();
    LeaveErrorTrap();
    if (it_is_read)
        text = content;
    return it_is_read;
}
