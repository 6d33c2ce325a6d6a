#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GAME_JUDOKA_PAIR_STATE;

// A weak link to a pair state, reflected so that the graph prints, copies and streams it.
class GAME_JUDOKA_PAIR_STATE_LINK : public COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE>
{
public:
    using COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE>::operator=;
    // Holds null.
    GAME_JUDOKA_PAIR_STATE_LINK() = default;
    // Holds the other holder's target (null when it is dead).
    GAME_JUDOKA_PAIR_STATE_LINK(const GAME_JUDOKA_PAIR_STATE_LINK &other) = default;
    // Assigns the other holder's target.
    GAME_JUDOKA_PAIR_STATE_LINK &operator=(const GAME_JUDOKA_PAIR_STATE_LINK &other);

    META_DECLARE_VALUE_CLASS()
};
