#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

// An ordered list of path texts, 128 per block, filled by PERSISTENT_SYSTEM::GetInputFilePathArray.
class PERSISTENT_FILE_PATH_ARRAY : public PRIMITIVE_ROPE_BODY_OF_<PRIMITIVE_TEXT, META_COLLECTION>
{
public:
    // Appends a copy of the path.
    void AppendPath(const PRIMITIVE_TEXT &path) { *static_cast<PRIMITIVE_TEXT *>(AddItem()) = path; }

    META_DECLARE_CLASS()
};
