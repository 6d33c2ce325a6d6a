#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_output.h"

// An owning reference to a TEV combiner output, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF : public COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT>::operator=;
    // Holds null.
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF(const GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF &operator=(const GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
