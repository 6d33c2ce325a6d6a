#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"

// The owning reference to an open file: releasing the last one destroys the file, which
// closes it.
class PERSISTENT_FILE_REF : public COUNTED_REF_TO_<PERSISTENT_FILE>
{
public:
    using COUNTED_REF_TO_<PERSISTENT_FILE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PERSISTENT_FILE>::operator=;

    META_DECLARE_VALUE_CLASS()
};
