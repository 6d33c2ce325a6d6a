#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code.h"

// An owning reference to a vertex program code, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_VERTEX_PROGRAM_CODE_REF : public COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CODE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CODE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CODE>::operator=;
    // Holds null.
    GRAPHIC_VERTEX_PROGRAM_CODE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_VERTEX_PROGRAM_CODE_REF(const GRAPHIC_VERTEX_PROGRAM_CODE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_VERTEX_PROGRAM_CODE_REF &operator=(const GRAPHIC_VERTEX_PROGRAM_CODE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
