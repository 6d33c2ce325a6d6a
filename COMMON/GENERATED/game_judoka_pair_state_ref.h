#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GAME_JUDOKA_PAIR_STATE;

// An owning reference to a pair state, reflected so that the chart's table streams it.
class GAME_JUDOKA_PAIR_STATE_REF : public COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE>
{
public:
    using COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE>::operator=;
    // Holds null.
    GAME_JUDOKA_PAIR_STATE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GAME_JUDOKA_PAIR_STATE_REF(const GAME_JUDOKA_PAIR_STATE_REF &other) = default;
    // Assigns the other holder's target.
    GAME_JUDOKA_PAIR_STATE_REF &operator=(const GAME_JUDOKA_PAIR_STATE_REF &other);

    META_DECLARE_VALUE_CLASS()
};
