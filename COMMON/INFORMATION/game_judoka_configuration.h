#pragma once

#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_judoka_profile_grammar.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

// One judoka as the career sees him: name, head model, dan grade, experience and points, six
// characteristics (strength, speed, timing, stability, burst, stamina), per-technique weights
// and achievement flags, and the record of the 23 career competitions (16 regular ones, then
// the seven special events). Only the reflected attributes travel through meta streams; a
// record read back has `UndefeatedChallenger` cleared.
class PARSED_NODE;

class GAME_JUDOKA_CONFIGURATION : public META_OBJECT
{
public:
    // The number of characteristics.
    static constexpr INT32 CHARACTERISTIC_COUNT = 6;
    // The number of career competitions, the special events included.
    static constexpr INT32 COMPETITION_COUNT = 23;
    // The number of special events, competitions 16 to 22.
    static constexpr INT32 SPECIAL_EVENT_COUNT = 7;
    // The competition of special event 0.
    static constexpr INT32 FIRST_SPECIAL_EVENT_COMPETITION = 16;

    typedef PRIMITIVE_VECTOR_OF_<UINT8, CHARACTERISTIC_COUNT> CHARACTERISTIC_VECTOR;
    typedef PRIMITIVE_VECTOR_OF_<UINT8, GAME_COMBAT_TECHNIQUE_COUNT> TECHNIQUE_WEIGHT_VECTOR;
    typedef PRIMITIVE_VECTOR_OF_<bool, GAME_COMBAT_TECHNIQUE_COUNT> TECHNIQUE_FLAG_VECTOR;
    typedef PRIMITIVE_VECTOR_OF_<UINT8, COMPETITION_COUNT> COMPETITION_VECTOR;
    typedef PRIMITIVE_VECTOR_OF_<bool, SPECIAL_EVENT_COUNT> SPECIAL_EVENT_VECTOR;

    // An empty name and every default (SetDefault), then the stamina multiplier read again.
    GAME_JUDOKA_CONFIGURATION();

    // Returns the stamina multiplier ("ComputeScore\StaminaCharacteristicScoreMultiplier" of the
    // rules configuration, read at each construction).
    static REAL32 GetStaminaMultiplier();

    // Sets every field to its default, the three unreflected flags to 0.
    void SetDefault();
    // Tells whether the name is empty or exactly "PLAYER": the record is unused.
    bool HasDefaultName() const;
    // Returns the number of competitions whose best medal is the value.
    INT32 GetMedalCount(INT32 medal) const;
    // Returns the number of techniques performed at least once.
    INT32 GetFirstTimeTechniqueCount() const;
    // Returns 2 x the sum of the squares of the first five characteristics, plus 1.
    INT32 GetCharacteristicScore() const;
    // Returns the perform value of the technique: with fixed weights 10.0 for weight 0, else
    // 100.0; otherwise the first five characteristics weighted by the technique's perform
    // statistics, plus stamina x the stamina multiplier, plus 1.0.
    REAL32 GetTechniquePerform(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const;
    // Returns the resist value of the technique, as GetTechniquePerform with its resist statistics.
    REAL32 GetTechniqueResist(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const;
    // Sets the fixed-technique-weights flag.
    void SetFixedTechniqueWeights() { ItHasFixedTechniqueWeights = 1; }
    // Clears the fixed-technique-weights flag.
    void ClearFixedTechniqueWeights() { ItHasFixedTechniqueWeights = 0; }
    // Tells whether perform and resist values come from the weights alone.
    bool HasFixedTechniqueWeights() const { return ItHasFixedTechniqueWeights != 0; }
    // Sets all 42 technique weights to 0.
    void ClearTechniqueWeights();
    // Tells whether competitions 0, 1 and 2 were entered exactly once in all.
    bool IsFirstCompetition() const;
    // Sets all six characteristics to 1 and logs it; returns true.
    bool BoostCharacteristics();
    // Marks the career touched and counts an entry of the competition, up to 255.
    void RecordCompetitionEntry(INT32 competition_index);
    // Marks the career touched and keeps the best medal of the competition: rank 4 counts as 3,
    // ranks outside 1 to 4 change nothing.
    void RecordCompetitionResult(INT32 competition_index, INT32 rank);
    // Opens the first special event whose condition holds; returns 16 + its index, or
    // 0x80000000 when none opens.
    INT32 CheckSpecialEvents();
    // Grants the first unlock of the options' gameplay group that the dan grade and the career
    // earn; returns its reward code (0 temple, 1 cues off, 2 extreme mode, 3 exhibition bouts),
    // or 0x80000000 when none is granted.
    INT32 UnlockReward();

    // Fills the record from a profile file parsed with the profile grammar, configuration by
    // configuration: each characteristic value's low byte (no offset) sets its characteristic,
    // the belt is ignored, each technique's weight's low byte sets the weight of the technique
    // the technique table names. A name that is no technique logs "missing technique\n", is
    // reported with the file's name and stores nothing. What the file does not name stays.
    void ApplyProfile(const PARSED_NODE &tree, const GAME_JUDOKA_PROFILE_GRAMMAR &grammar,
                      const PRIMITIVE_TEXT &file_name);

    // Profile files of the predefined judokas.

    // Sets `Head` to the predefined judoka (0 to 8) and loads his file key followed by
    // "_career_profile.txt"; answers whether it loaded. A judoka outside 0 to 8 is refused.
    bool InitializeFromCareerProfile(INT32 judoka_index);
    // Sets `Head` to the predefined judoka and loads his file key followed by
    // "_level_1_profile.txt" to "_level_4_profile.txt" for the level 0 to 3; a judoka or a
    // level outside them is refused.
    bool InitializeFromLevelProfile(INT32 judoka_index, INT32 level);
    // Clears the fixed-technique-weights flag and applies the preprocessed profile file
    // (ApplyProfile); answers whether it did. A missing file leaves "file not found : " pending;
    // a file the grammar rejects is reported with its name and line, leaves "invalid script
    // line : " pending and changes nothing.
    bool LoadProfileFile(const PRIMITIVE_TEXT &file_name);

    // Grades, from the rules configuration's "Dan\Threshold1" to "Dan\Threshold4".

    // Returns the first threshold above the points, 0 when the points reach all four.
    INT32 GetNextDanThreshold() const;
    // Adds the points below Dan 5 and raises the grade to the highest threshold reached, never
    // lowering it; a one-grade step sets the menu flag.
    void AddGradePoints(INT32 points);

    // Experience and bonuses from the rules configuration.

    // Adds "CombatWinExperience\FirstTimeTechnique" for each listed technique not yet performed
    // and marks it performed; returns the sum.
    INT32 GetFirstTimeTechniqueBonus(const PRIMITIVE_INT32_ARRAY &technique_list);
    // Adds "SpecialSkillBonus\FirstTimeIpponTechnique" for each listed technique without an
    // ippon yet and marks it; returns the sum.
    INT32 GetFirstTimeIpponTechniqueBonus(const PRIMITIVE_INT32_ARRAY &technique_list);
    // The bonus of n ippons, the last at time t of a bout of duration d (seconds): the first
    // ippon of the career, an ippon, one before 10 s (else before 30 s), one in the last 10 s.
    INT32 GetIpponBonus(INT32 ippon_count, REAL32 ippon_time, REAL32 bout_duration);

    // The unreflected flags.

    // Tells whether a competition entry or result was recorded.
    bool IsCareerTouched() const { return ItIsCareerTouched != 0; }
    // Sets or clears the career-touched flag.
    void SetCareerTouched(bool it_is_touched) { ItIsCareerTouched = it_is_touched ? 1 : 0; }
    // Returns the menu flag.
    bool GetMenuFlag() const { return MenuFlag != 0; }
    // Sets or clears the menu flag.
    void SetMenuFlag(bool it_is_set) { MenuFlag = it_is_set ? 1 : 0; }

    FOREIGN_TEXT Name;
    bool UndefeatedChallenger;
    bool ParisWinWith4Ippon;
    bool ItHasNeverWonCareerMode;
    INT32 Head;
    INT32 Dan;
    INT32 Experience;
    INT32 TotalExperience;
    INT32 Points;
    INT32 StatsPointToSpend;
    INT32 TechniquePointToSpend;
    INT32 TechnicianLevel;
    INT32 IpponCounter;
    CHARACTERISTIC_VECTOR CharacteristicTable;
    TECHNIQUE_WEIGHT_VECTOR TechniqueWeightTable;
    TECHNIQUE_FLAG_VECTOR IpponTechniqueTable;
    TECHNIQUE_FLAG_VECTOR FirstTimeTechniqueTable;
    TECHNIQUE_FLAG_VECTOR FirstTimeCounterTechniqueTable;
    COMPETITION_VECTOR CompetitionRetryTable;
    COMPETITION_VECTOR CompetitionMedalTable;
    SPECIAL_EVENT_VECTOR SpecialEventTable;
    SPECIAL_EVENT_VECTOR SpecialEventDoneTable;

    META_DECLARE_CLASS()
    // Adds the attributes in their stream order.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Applies one Characteristic node of a profile.
    void ApplyProfileCharacteristic(const PARSED_NODE &characteristic,
                                    const GAME_JUDOKA_PROFILE_GRAMMAR &grammar);
    // Applies one Technique node of a profile.
    void ApplyProfileTechnique(const PARSED_NODE &technique, const GAME_JUDOKA_PROFILE_GRAMMAR &grammar,
                               const PRIMITIVE_TEXT &file_name);
    // The value of a technique from the five statistics columns from the first one.
    REAL32 GetTechniqueValue(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 first_column) const;
    // Adds the key's value for each listed technique whose flag is clear, setting the flag.
    INT32 GetFirstTimeBonus(TECHNIQUE_FLAG_VECTOR &flag_table, const PRIMITIVE_INT32_ARRAY &technique_list,
                            const char *key);

    // The unreflected flags, 0 or 1.
    UINT8 ItIsCareerTouched;
    UINT8 ItHasFixedTechniqueWeights;
    UINT8 MenuFlag;
};
