#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_state.h"

// An owning reference to a TEV state, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_GAMECUBE_TEV_STATE_REF : public COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_STATE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_STATE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_STATE>::operator=;
    // Holds null.
    GRAPHIC_GAMECUBE_TEV_STATE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_GAMECUBE_TEV_STATE_REF(const GRAPHIC_GAMECUBE_TEV_STATE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_GAMECUBE_TEV_STATE_REF &operator=(const GRAPHIC_GAMECUBE_TEV_STATE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
