#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>

// The pending error's message, with its source line and file when asked, then clears it; ""
// when none.
inline std::string TakePendingErrorMessage(INT32 *line = nullptr, std::string *source = nullptr)
{
    if (!IsErrorPending())
        return "";
    std::string message = GetPendingError()->GetMessage();
    if (line != nullptr)
        *line = GetPendingError()->GetSourceLine();
    if (source != nullptr)
        *source = GetPendingError()->GetSourceFilePath();
    ClearPendingError();
    return message;
}
