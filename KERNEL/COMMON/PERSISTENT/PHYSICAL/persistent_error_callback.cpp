/*
 * Holds one borrowed pointer to the error callback and forwards error codes to it.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
PERSISTENT_ERROR_CALLBACK *ErrorCallback = nullptr;
} // namespace

void PERSISTENT_ERROR_CALLBACK::ReportError(INT32 *)
{
}

void SetPersistentErrorCallback(PERSISTENT_ERROR_CALLBACK *callback)
{
    ErrorCallback = callback;
}

PERSISTENT_ERROR_CALLBACK *GetPersistentErrorCallback()
{
    return ErrorCallback;
}

void ReportPersistentError(INT32 error_code)
{
    // ReportError gets the address of this call's own parameter, so the pointer must not be kept
    // afterwards.
    if (ErrorCallback != nullptr)
        ErrorCallback->ReportError(&error_code);
}

META_DEFINE_NAMED_CLASS(PERSISTENT_ERROR_CALLBACK, "PERSISTENT_ERROR_CALLBACK")
