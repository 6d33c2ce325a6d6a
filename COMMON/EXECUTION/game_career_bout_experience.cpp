/*
 * Turns one bout's figures into thirteen experience lines and a total that is never negative.
 * Compute takes the combat experience from ComputeCombatExperience, adds the skill bonuses, each
 * weighted by the competition's multiplier, then the penalty and bow maluses, which are taken
 * unweighted. The amounts come from the game's information configuration by key at the time of the
 * call, and the judoka's own record supplies the ippon and first-time bonuses. Labels, values and
 * sum share one line order.
 */
#include "COMMON/EXECUTION/game_career_bout_experience.h"

#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"

#include <algorithm>
#include <limits>

namespace
{
// Entry n names the value Compute stores in line[n], so both have to be reordered together.
const char *const LineLabelTable[GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT] = {
    "Carreer Combat win/lost",
    "Carreer Ippon bonus",
    "Carreer Perfect combat",
    "Carreer First ippon with technique",
    "Carreer First time technique",
    "Carreer First time counter technique",
    "Carreer Aggressiveness",
    "Carreer Defensiveness",
    "Carreer Rythm precision",
    "Carreer Counter technique bonus",
    "Carreer Counter technique trial bonus",
    "Carreer Penality",
    "Carreer NoBowXpMalus"};

INT32 GetRule(const char *key)
{
    return GetGameInformationConfiguration().GetIntegerValue(key);
}

// The value truncated toward zero, kept within the 32-bit range (0 for no number).
INT32 GetSaturatedInteger(REAL64 value)
{
    // NaN is the one value that differs from itself; it is caught first because clamp would pass
    // it on to a cast with no defined result.
    if (!(value == value))
        return 0;
    // The limits are compared as REAL64, which holds both exactly, so the cast stays in range:
    // 3000000000.0 becomes 2147483647.
    return static_cast<INT32>(std::clamp(value, REAL64(std::numeric_limits<INT32>::min()),
                                         REAL64(std::numeric_limits<INT32>::max())));
}

// A product with the multiplier, in single precision, truncated toward zero.
INT32 Weigh(REAL32 value, REAL32 multiplier)
{
    // Truncation drops the fraction on either side of zero: 5 times 1.5 gives 7, and -5 times 1.5
    // gives -7.
    return GetSaturatedInteger(value * multiplier);
}

// A rule times a count, in single precision as the experience weighs it.
REAL32 GetRuleTimes(const char *key, INT32 count)
{
    return static_cast<REAL32>(GetRule(key)) * static_cast<REAL32>(count);
}
} // namespace

GAME_CAREER_BOUT_EXPERIENCE::GAME_CAREER_BOUT_EXPERIENCE() : LineTable{}, Total(0)
{
}

INT32 GAME_CAREER_BOUT_EXPERIENCE::ComputeCombatExperience(const STATISTICS &statistics)
{
    // An early finish pays more: a 300 second bout ended after 120 leaves 180 seconds to be
    // multiplied.
    const REAL32 remaining_time = statistics.BoutDuration - statistics.ElapsedTime;
    REAL32 experience;
    INT32 maximum;
    if (statistics.ItIsWon)
    {
        experience =
            static_cast<REAL32>(GetRule("CombatWinExperience\\SecondRemainingMultiplier")) * remaining_time +
            static_cast<REAL32>(GetRule("CombatWinExperience\\RythmPrecisionMultiplier")) *
                statistics.RhythmPrecision +
            static_cast<REAL32>(GetRule("CombatWinExperience\\SucessfullTechniqueMultiplier")) *
                static_cast<REAL32>(statistics.SuccessfulTechniqueCount) +
            static_cast<REAL32>(GetRule("CombatWinExperience\\Base"));
        // Added once for the bout, however many ippons were counted.
        if (statistics.IpponCount > 0)
            experience += static_cast<REAL32>(GetRule("CombatWinExperience\\Ippon"));
        maximum = GetRule("CombatWinExperience\\Maximum");
    }
    else
    {
        const REAL32 multiplier =
            static_cast<REAL32>(GetRule("CombatLostExperience\\SucessfullTechniqueMultiplier"));
        experience = static_cast<REAL32>(GetRule("CombatLostExperience\\Base")) +
                     multiplier * static_cast<REAL32>(statistics.SuccessfulTechniqueCount) +
                     multiplier * remaining_time + multiplier * statistics.RhythmPrecision;
        maximum = GetRule("CombatLostExperience\\Maximum");
    }
    // Only the upper side is limited here; a negative result passes through and is dealt with in
    // the total.
    return std::min(GetSaturatedInteger(experience), maximum);
}

void GAME_CAREER_BOUT_EXPERIENCE::Compute(const STATISTICS &statistics, REAL32 multiplier,
                                          GAME_JUDOKA_CONFIGURATION &judoka)
{
    INT32 *line = LineTable;
    // The win or loss maximum applies before the multiplier, so a capped 500 weighted by 1.5
    // yields 750.
    line[0] = Weigh(static_cast<REAL32>(ComputeCombatExperience(statistics)), multiplier);
    // A fourth penalty forfeits the ippon bonus.
    line[1] = statistics.PenaltyCount <= 3
                  ? Weigh(static_cast<REAL32>(judoka.GetIpponBonus(
                              statistics.IpponCount, statistics.ElapsedTime, statistics.BoutDuration)),
                          multiplier)
                  : 0;
    // Paid for exactly one successful technique; none or two give 0.
    line[2] = statistics.SuccessfulTechniqueCount == 1
                  ? Weigh(static_cast<REAL32>(GetRule("SpecialSkillBonus\\PerfectCombat")), multiplier)
                  : 0;
    // This call and the next mark techniques on the judoka, so computing the same bout twice would
    // not give the same lines.
    line[3] =
        Weigh(static_cast<REAL32>(judoka.GetFirstTimeIpponTechniqueBonus(statistics.IpponTechniqueList)),
              multiplier);
    line[4] = Weigh(static_cast<REAL32>(judoka.GetFirstTimeTechniqueBonus(statistics.PerformedTechniqueList)),
                    multiplier);
    line[5] = 0;
    line[6] = std::min(
        GetRule("SpecialSkillBonus\\AggressivenessMaximumValue"),
        Weigh(GetRuleTimes("SpecialSkillBonus\\AggressivenessMultiplier", statistics.AttemptedTechniqueCount),
              multiplier));
    const INT32 defensiveness = GetRule("SpecialSkillBonus\\DefensivenessMultiplier");
    line[7] = std::min(defensiveness, Weigh(GetRuleTimes("SpecialSkillBonus\\DefensivenessMultiplier",
                                                         statistics.AttemptedCounterCount),
                                            multiplier));
    line[8] = 0;
    line[9] =
        statistics.SuccessfulCounterCount > 0
            ? std::min(GetRule("SpecialSkillBonus\\CounterTechniqueMaximumValue"),
                       Weigh(static_cast<REAL32>(GetRule("SpecialSkillBonus\\CounterTechniqueMultiplier")) *
                                 static_cast<REAL32>(statistics.SuccessfulCounterCount),
                             multiplier))
            : 0;
    // A flat amount for having tried a counter at all; the number of tries does not matter.
    line[10] = statistics.AttemptedCounterCount > 0
                   ? Weigh(static_cast<REAL32>(GetRule("SpecialSkillBonus\\CounterTechniqueTrialMultiplier")),
                           multiplier)
                   : 0;
    static const char *const PenaltyKeyTable[4] = {"PenalityMalus\\Shido", "PenalityMalus\\Chui",
                                                   "PenalityMalus\\Keikoku", "PenalityMalus\\Honsokumake"};
    // Counts 1 to 4 pick entries 0 to 3 and higher counts stay on the last one. Only the rule of
    // the count reached applies, not the sum of the milder ones.
    line[11] =
        statistics.PenaltyCount >= 1 ? GetRule(PenaltyKeyTable[std::min(statistics.PenaltyCount, 4) - 1]) : 0;
    line[12] = statistics.NoBowMalus;
    // Summed in 64 bits because thirteen 32-bit lines can exceed the 32-bit range. The clamp
    // follows the whole sum, so a malus can eat up bonuses but not go below 0: 120 and -150 give
    // 0.
    INT64 total = 0;
    for (INT32 value : LineTable)
        total += value;
    Total = INT32(std::clamp<INT64>(total, 0, std::numeric_limits<INT32>::max()));
}

const char *GAME_CAREER_BOUT_EXPERIENCE::GetLineLabel(INT32 line_index)
{
    // An index outside the table gives an empty text instead of reading past it.
    return line_index >= 0 && line_index < LINE_COUNT ? LineLabelTable[line_index] : "";
}

const char *GAME_CAREER_BOUT_EXPERIENCE::GetPenaltyCaption(INT32 penalty_count)
{
    static const char *const CaptionTable[5] = {"Penality ", "Penality Shido", "Penality Chui",
                                                "Penality Keikoku", "Penality Honsokumake"};
    // Zero or less gives the plain caption, and anything above 4 the last one.
    return CaptionTable[std::clamp(penalty_count, 0, 4)];
}
