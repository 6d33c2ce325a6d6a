#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"

// An owning reference to a GRAPHIC_1D_TEXTURE, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_1D_TEXTURE_REF : public COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE>::operator=;
    // Holds null.
    GRAPHIC_1D_TEXTURE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_1D_TEXTURE_REF(const GRAPHIC_1D_TEXTURE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_1D_TEXTURE_REF &operator=(const GRAPHIC_1D_TEXTURE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
