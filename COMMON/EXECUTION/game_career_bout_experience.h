#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class GAME_JUDOKA_CONFIGURATION;

// The experience of one career bout: thirteen lines read from the rules configuration and
// weighted by the competition's multiplier, and their total.
class GAME_CAREER_BOUT_EXPERIENCE
{
public:
    // Lines of a bout.
    static constexpr INT32 LINE_COUNT = 13;
    // Line of the penalty malus.
    static constexpr INT32 PENALTY_LINE_INDEX = 11;

    // Player one's figures of the bout.
    struct STATISTICS
    {
        bool ItIsWon = false;
        REAL32 BoutDuration = 0.0f;
        REAL32 ElapsedTime = 0.0f;
        // The pair's rhythm-precision value.
        REAL32 RhythmPrecision = 0.0f;
        INT32 AttemptedTechniqueCount = 0;
        INT32 AttemptedCounterCount = 0;
        INT32 SuccessfulTechniqueCount = 0;
        INT32 SuccessfulCounterCount = 0;
        INT32 IpponCount = 0;
        INT32 PenaltyCount = 0;
        INT32 NoBowMalus = 0;
        PRIMITIVE_INT32_ARRAY PerformedTechniqueList;
        PRIMITIVE_INT32_ARRAY IpponTechniqueList;
    };

    // Every line and the total at 0.
    GAME_CAREER_BOUT_EXPERIENCE();

    // Returns the combat experience before the multiplier, capped by the win or loss maximum.
    static INT32 ComputeCombatExperience(const STATISTICS &statistics);
    // Computes the thirteen lines and the total (0 when negative) with the multiplier; the first-time
    // bonuses mark the judoka's techniques.
    void Compute(const STATISTICS &statistics, REAL32 multiplier, GAME_JUDOKA_CONFIGURATION &judoka);

    // Returns a line's value.
    INT32 GetLine(INT32 line_index) const { return LineTable[line_index]; }
    // Returns the sum of the lines, never negative.
    INT32 GetTotal() const { return Total; }
    // Returns the dictionary label of a line.
    static const char *GetLineLabel(INT32 line_index);
    // Returns the caption of the penalty line for a penalty count.
    static const char *GetPenaltyCaption(INT32 penalty_count);

private:
    INT32 LineTable[LINE_COUNT];
    INT32 Total;
};
