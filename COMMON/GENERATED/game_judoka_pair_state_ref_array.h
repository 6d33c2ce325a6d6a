#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The owning references of the chart's state table: a plain array (no counted header) that
// grows by the kernel's rule and streams its count and then one object reference per item.
class GAME_JUDOKA_PAIR_STATE_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<GAME_JUDOKA_PAIR_STATE_REF>
{
public:
    // Returns the type of the array.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }

    META_DECLARE_VALUE_CLASS()
};
