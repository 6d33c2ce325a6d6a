#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

// An owning reference to a GRAPHIC_MESH, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_MESH_REF : public COUNTED_REF_TO_<GRAPHIC_MESH>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_MESH>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_MESH>::operator=;
    // Holds null.
    GRAPHIC_MESH_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_MESH_REF(const GRAPHIC_MESH_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_MESH_REF &operator=(const GRAPHIC_MESH_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
