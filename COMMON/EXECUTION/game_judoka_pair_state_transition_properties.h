#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The technique values a pair-state transition leads to, per player: the perform value, the
// resist value and their ratio, and the best technique downstream (-1 none).
class GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES : public META_OBJECT
{
public:
    // Technique -1, the six values 0.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES() { Reset(); }
    // Copies the seven values.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES(const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other)
        : META_OBJECT(other)
    {
        Copy(other);
    }
    // Copies the seven values.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &
    operator=(const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other)
    {
        Copy(other);
        return *this;
    }

    // Technique -1, the six values 0.
    void Reset();
    // Copies the seven values, the technique included.
    void Copy(const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other);
    // For each player: the technique follows the other set when its perform value is strictly
    // larger and its technique is not -1; then each value keeps the larger of the two.
    void KeepLarger(const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other);
    // Adds the absolute differences of the six values from the other set to ConvergenceSum.
    void AddDifferenceToConvergenceSum(const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other) const;

    REAL32 PerformResist[2];
    REAL32 Perform[2];
    REAL32 Resist[2];
    INT32 TechniqueIndex;

    // The change accumulated by the current pass of a technique-value propagation.
    static REAL32 ConvergenceSum;

    META_DECLARE_CLASS()
};
