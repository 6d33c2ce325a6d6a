#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

// An owning reference to a vertex program, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_VERTEX_PROGRAM_REF : public COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM>::operator=;
    // Holds null.
    GRAPHIC_VERTEX_PROGRAM_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_VERTEX_PROGRAM_REF(const GRAPHIC_VERTEX_PROGRAM_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_VERTEX_PROGRAM_REF &operator=(const GRAPHIC_VERTEX_PROGRAM_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
