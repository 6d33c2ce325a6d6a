#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The error code of a file that cannot be opened or read.
constexpr INT32 PERSISTENT_ERROR_CODE_Read = 2;

// The object that the application installs to hear of file errors: the file layer calls
// ReportError on the thread where the error happened. The base does nothing.
class PERSISTENT_ERROR_CALLBACK : public META_COUNTED_OBJECT
{
public:
    // Receives the error code (always PERSISTENT_ERROR_CODE_Read).
    virtual void ReportError(INT32 *error_code);

    META_DECLARE_CLASS()
};

// Installs the process-wide error callback (null for none); the caller keeps it alive while
// it is installed.
void SetPersistentErrorCallback(PERSISTENT_ERROR_CALLBACK *callback);
// Returns the installed error callback, null when none.
PERSISTENT_ERROR_CALLBACK *GetPersistentErrorCallback();
// Passes the code to the installed error callback; nothing when none is installed.
void ReportPersistentError(INT32 error_code);
