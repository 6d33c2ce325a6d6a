#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"

// An owning reference to a GRAPHIC_VERTEX_BUFFER, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_VERTEX_BUFFER_REF : public COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER>::operator=;
    // Holds null.
    GRAPHIC_VERTEX_BUFFER_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_VERTEX_BUFFER_REF(const GRAPHIC_VERTEX_BUFFER_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_VERTEX_BUFFER_REF &operator=(const GRAPHIC_VERTEX_BUFFER_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
