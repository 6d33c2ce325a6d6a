/*
 * Keeps one judoka's career record: scores his techniques, counts competition entries and medals,
 * opens special events, pays bonuses, raises his grade and loads profile files. Rule numbers are
 * looked up when needed, except the stamina multiplier, which one file-wide variable holds for all
 * records. The methods meet in the record's fields: CheckSpecialEvents reads the entries and
 * medals stored by the Record methods and the ippon count raised by GetIpponBonus, while
 * UnlockReward tests the grade that AddGradePoints sets. A profile file is preprocessed, parsed
 * into a tree and then applied node by node.
 */
#include "COMMON/INFORMATION/game_judoka_configuration.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

namespace
{
// The stamina multiplier, read again by every construction.
REAL32 StaminaMultiplier = 0.0f;

// The number of characteristics weighted by the technique statistics (stamina is not).
constexpr INT32 WEIGHTED_CHARACTERISTIC_COUNT = 5;
// The first resist column of the technique statistics.
constexpr INT32 FIRST_RESIST_COLUMN = 5;
// The most entries a competition counts.
constexpr UINT8 MAXIMUM_ENTRY_COUNT = 255;

// The reward codes.
constexpr INT32 REWARD_TEMPLE = 0;
constexpr INT32 REWARD_CUES_OFF = 1;
constexpr INT32 REWARD_EXTREME_MODE = 2;
constexpr INT32 REWARD_VAREK_BRANNOC = 3;

// The "Dan\Threshold1" to "Dan\Threshold4" of the rules configuration.
INT32 GetDanThreshold(INT32 number)
{
    static const char *const ThresholdKeyTable[] = {"Dan\\Threshold1", "Dan\\Threshold2", "Dan\\Threshold3",
                                                    "Dan\\Threshold4"};
    // The number must be 1 to 4, as it is turned into a subscript without a range test; both
    // callers loop within those bounds.
    return GetGameInformationConfiguration().GetIntegerValue(ThresholdKeyTable[number - 1]);
}

// Accepts 0 to 22, special events included, so that a passing index can subscript both competition
// tables.
bool IsCompetitionIndex(INT32 competition_index)
{
    return competition_index >= 0 && competition_index < GAME_JUDOKA_CONFIGURATION::COMPETITION_COUNT;
}

// The sum, kept within 32 bits.
INT32 GetSaturatedSum(INT32 left, INT32 right)
{
    // The sum is formed in 64 bits so that it can be compared before it is narrowed: 2147483647 +
    // 1 is 2147483648 here and comes back as 2147483647. At the other end NO_INDEX serves as the
    // lowest 32-bit value, not as a missing index.
    const INT64 sum = INT64(left) + right;
    return sum > INT64(0x7FFFFFFF) ? 0x7FFFFFFF : (sum < -INT64(0x80000000) ? NO_INDEX : INT32(sum));
}

// Guards each subscript into the weight and flag tables, which hold one item per technique.
bool IsTechniqueIndex(INT32 technique_index)
{
    return technique_index >= 0 && technique_index < GAME_COMBAT_TECHNIQUE_COUNT;
}

// A record read back from a meta stream is no longer an undefeated challenger.
class GAME_JUDOKA_CONFIGURATION_TYPE : public META_TYPE
{
public:
    // The address is the record itself without its type. The cast holds because this meta type is
    // attached to GAME_JUDOKA_CONFIGURATION alone, by the class builder below.
    void EndSerialize(void *address) const override
    {
        static_cast<GAME_JUDOKA_CONFIGURATION *>(address)->UndefeatedChallenger = false;
    }
};

// Adds one attribute of the record with the persistent flags.
template <typename FIELD> void AddField(META_TYPE &type, const char *name, uintptr_t offset)
{
    type.AddAttribute(name, offset, GetStaticMetaTypeOf<FIELD>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
} // namespace

// Naming the derived meta type here is what brings its EndSerialize into use for this class.
META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_CONFIGURATION,
                          META_CLASS_TYPE_OF_<GAME_JUDOKA_CONFIGURATION, GAME_JUDOKA_CONFIGURATION_TYPE>)

void GAME_JUDOKA_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_CONFIGURATION", sizeof(GAME_JUDOKA_CONFIGURATION),
                        META_OBJECT::GetStaticMetaType());
}

// Each attribute pairs a name with a field offset and the field's type, so a changed field type
// must be changed here too. The calls run in stream order, and moving one moves its place in the
// stream. The career-touched, fixed-weights and menu flags are left out and so do not travel with
// the record.
void GAME_JUDOKA_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    typedef GAME_JUDOKA_CONFIGURATION J;
    type.AddAttribute("Name", META_FIELD_OFFSET(J, Name), FOREIGN_TEXT::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    AddField<INT32>(type, "Head", META_FIELD_OFFSET(J, Head));
    AddField<INT32>(type, "Dan", META_FIELD_OFFSET(J, Dan));
    AddField<INT32>(type, "Experience", META_FIELD_OFFSET(J, Experience));
    AddField<INT32>(type, "TotalExperience", META_FIELD_OFFSET(J, TotalExperience));
    AddField<INT32>(type, "Points", META_FIELD_OFFSET(J, Points));
    AddField<INT32>(type, "StatsPointToSpend", META_FIELD_OFFSET(J, StatsPointToSpend));
    AddField<INT32>(type, "TechniquePointToSpend", META_FIELD_OFFSET(J, TechniquePointToSpend));
    AddField<bool>(type, "UndefeatedChallenger", META_FIELD_OFFSET(J, UndefeatedChallenger));
    AddField<INT32>(type, "TechnicianLevel", META_FIELD_OFFSET(J, TechnicianLevel));
    AddField<INT32>(type, "IpponCounter", META_FIELD_OFFSET(J, IpponCounter));
    AddField<CHARACTERISTIC_VECTOR>(type, "CharacteristicTable", META_FIELD_OFFSET(J, CharacteristicTable));
    AddField<TECHNIQUE_WEIGHT_VECTOR>(type, "TechniqueWeightTable",
                                      META_FIELD_OFFSET(J, TechniqueWeightTable));
    AddField<TECHNIQUE_FLAG_VECTOR>(type, "IpponTechniqueTable", META_FIELD_OFFSET(J, IpponTechniqueTable));
    AddField<TECHNIQUE_FLAG_VECTOR>(type, "FirstTimeTechniqueTable",
                                    META_FIELD_OFFSET(J, FirstTimeTechniqueTable));
    AddField<TECHNIQUE_FLAG_VECTOR>(type, "FirstTimeCounterTechniqueTable",
                                    META_FIELD_OFFSET(J, FirstTimeCounterTechniqueTable));
    AddField<COMPETITION_VECTOR>(type, "CompetitionRetryTable", META_FIELD_OFFSET(J, CompetitionRetryTable));
    AddField<COMPETITION_VECTOR>(type, "CompetitionMedalTable", META_FIELD_OFFSET(J, CompetitionMedalTable));
    AddField<SPECIAL_EVENT_VECTOR>(type, "SpecialEventTable", META_FIELD_OFFSET(J, SpecialEventTable));
    AddField<SPECIAL_EVENT_VECTOR>(type, "SpecialEventDoneTable",
                                   META_FIELD_OFFSET(J, SpecialEventDoneTable));
    AddField<bool>(type, "ParisWinWith4Ippon", META_FIELD_OFFSET(J, ParisWinWith4Ippon));
    AddField<bool>(type, "ItHasNeverWonCareerMode", META_FIELD_OFFSET(J, ItHasNeverWonCareerMode));
}

GAME_JUDOKA_CONFIGURATION::GAME_JUDOKA_CONFIGURATION()
{
    // The scalar fields have no initial values of their own, so a field added to the class must
    // also be set in SetDefault or it starts undefined.
    SetDefault();
    // The variable is shared, so constructing any record also refreshes the multiplier that
    // existing records use in their technique values. Before the first construction it is 0.
    StaminaMultiplier =
        GetGameInformationConfiguration().GetRealValue("ComputeScore\\StaminaCharacteristicScoreMultiplier");
}

REAL32 GAME_JUDOKA_CONFIGURATION::GetStaminaMultiplier()
{
    return StaminaMultiplier;
}

void GAME_JUDOKA_CONFIGURATION::SetDefault()
{
    Name.SetItemCount(0);
    ItIsCareerTouched = 0;
    ItHasFixedTechniqueWeights = 0;
    UndefeatedChallenger = true;
    ParisWinWith4Ippon = false;
    MenuFlag = 0;
    ItHasNeverWonCareerMode = true;
    Head = 1;
    // Dan 1 is the grade below the first threshold: reaching threshold n gives Dan n + 1, so the
    // four thresholds lead to Dan 2 to 5.
    Dan = 1;
    Experience = 0;
    TotalExperience = 0;
    Points = 0;
    StatsPointToSpend = 0;
    TechniquePointToSpend = 0;
    TechnicianLevel = 0;
    IpponCounter = 0;
    CharacteristicTable = CHARACTERISTIC_VECTOR();
    TechniqueWeightTable = TECHNIQUE_WEIGHT_VECTOR();
    IpponTechniqueTable = TECHNIQUE_FLAG_VECTOR();
    FirstTimeTechniqueTable = TECHNIQUE_FLAG_VECTOR();
    FirstTimeCounterTechniqueTable = TECHNIQUE_FLAG_VECTOR();
    CompetitionRetryTable = COMPETITION_VECTOR();
    CompetitionMedalTable = COMPETITION_VECTOR();
    SpecialEventTable = SPECIAL_EVENT_VECTOR();
    SpecialEventDoneTable = SPECIAL_EVENT_VECTOR();
}

bool GAME_JUDOKA_CONFIGURATION::HasDefaultName() const
{
    // The name is held in 16-bit characters, so the default is spelled out as a zero-terminated
    // array of the same width.
    static const UINT16 DefaultName[] = {'P', 'L', 'A', 'Y', 'E', 'R', 0};
    return Name.GetCharacterCount() == 0 || Name.IsEqualToCharacters(DefaultName);
}

// Asking for medal 0 counts the competitions that have no medal yet, since 0 is the value stored
// before any result.
INT32 GAME_JUDOKA_CONFIGURATION::GetMedalCount(INT32 medal) const
{
    INT32 count = 0;
    for (INT32 index = 0; index < COMPETITION_COUNT; ++index)
        count += CompetitionMedalTable[index] == medal ? 1 : 0;
    return count;
}

// Counts the flags that GetFirstTimeTechniqueBonus sets, so a technique never passed to that
// method is not included.
INT32 GAME_JUDOKA_CONFIGURATION::GetFirstTimeTechniqueCount() const
{
    INT32 count = 0;
    for (INT32 index = 0; index < GAME_COMBAT_TECHNIQUE_COUNT; ++index)
        count += FirstTimeTechniqueTable[index] ? 1 : 0;
    return count;
}

INT32 GAME_JUDOKA_CONFIGURATION::GetCharacteristicScore() const
{
    // Each characteristic is at most 255, so the sum stays at or below 5 x 65025 and fits easily.
    // Stamina is left out; with the other five at 1 the result is 2 x 5 + 1 = 11.
    INT32 sum = 0;
    for (INT32 index = 0; index < WEIGHTED_CHARACTERISTIC_COUNT; ++index)
        sum += INT32(CharacteristicTable[index]) * INT32(CharacteristicTable[index]);
    return 2 * sum + 1;
}

REAL32 GAME_JUDOKA_CONFIGURATION::GetTechniqueValue(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                    INT32 first_column) const
{
    VALIDATE(IsTechniqueIndex(technique_index));
    // A bad index yields 1.0, the same value a judoka with all characteristics at 0 gets from the
    // formula below.
    if (!IsTechniqueIndex(technique_index))
        return 1.0f;
    // With fixed weights the characteristics and the column play no part, so perform and resist
    // are equal: weight 0 gives 10.0 and weight 1 or 255 gives 100.0.
    if (ItHasFixedTechniqueWeights != 0)
        return TechniqueWeightTable[technique_index] == 0 ? 10.0f : 100.0f;
    // Column first_column + index belongs to characteristic index, so the statistics columns must
    // keep the order of the characteristics. The products are summed in 64 bits. With all six
    // characteristics at 1, the result is the sum of the five statistics plus the stamina
    // multiplier plus 1.0.
    INT64 weighted_sum = 0;
    for (INT32 index = 0; index < WEIGHTED_CHARACTERISTIC_COUNT; ++index)
        weighted_sum +=
            INT64(CharacteristicTable[index]) * GetTechniqueStatistic(technique_index, first_column + index);
    return REAL32(weighted_sum) + REAL32(CharacteristicTable[CHARACTERISTIC_COUNT - 1]) * StaminaMultiplier +
           1.0f;
}

REAL32 GAME_JUDOKA_CONFIGURATION::GetTechniquePerform(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const
{
    return GetTechniqueValue(technique_index, 0);
}

REAL32 GAME_JUDOKA_CONFIGURATION::GetTechniqueResist(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const
{
    // Resist takes columns 5 to 9, directly after the perform columns 0 to 4.
    return GetTechniqueValue(technique_index, FIRST_RESIST_COLUMN);
}

void GAME_JUDOKA_CONFIGURATION::ClearTechniqueWeights()
{
    TechniqueWeightTable = TECHNIQUE_WEIGHT_VECTOR();
}

bool GAME_JUDOKA_CONFIGURATION::IsFirstCompetition() const
{
    // The 8-bit counts are added as 32-bit integers, so the sum cannot wrap. Counts 0, 1, 0 give
    // true; 1, 1, 0 or 2, 0, 0 give false, and so does a record with no entry yet.
    return CompetitionRetryTable[0] + CompetitionRetryTable[1] + CompetitionRetryTable[2] == 1;
}

bool GAME_JUDOKA_CONFIGURATION::BoostCharacteristics()
{
    for (INT32 index = 0; index < CHARACTERISTIC_COUNT; ++index)
        CharacteristicTable[index] = 1;
    LogText("Boosting player characteristics (first tournament in career mode)\n");
    return true;
}

void GAME_JUDOKA_CONFIGURATION::RecordCompetitionEntry(INT32 competition_index)
{
    ItIsCareerTouched = 1;
    VALIDATE(IsCompetitionIndex(competition_index));
    if (!IsCompetitionIndex(competition_index))
        return;
    // Stopping at 255 keeps the 8-bit count from wrapping to 0, which would make a much-entered
    // competition look new and could later let it pass the single-entry test of
    // CheckSpecialEvents.
    if (CompetitionRetryTable[competition_index] != MAXIMUM_ENTRY_COUNT)
        ++CompetitionRetryTable[competition_index];
}

void GAME_JUDOKA_CONFIGURATION::RecordCompetitionResult(INT32 competition_index, INT32 rank)
{
    ItIsCareerTouched = 1;
    VALIDATE(IsCompetitionIndex(competition_index));
    if (!IsCompetitionIndex(competition_index) || rank < 1 || rank > 4)
        return;
    // Ranks 3 and 4 both earn bronze, so the stored value is 1, 2 or 3.
    const UINT8 medal = UINT8(rank == 4 ? 3 : rank);
    UINT8 &stored_medal = CompetitionMedalTable[competition_index];
    // A lower number is a better medal, while 0 means none and must be tested apart or no first
    // medal could be stored. With silver (2) stored, rank 4 becomes 3 and changes nothing; rank 1
    // replaces it.
    if (stored_medal == 0 || medal < stored_medal)
        stored_medal = medal;
}

INT32 GAME_JUDOKA_CONFIGURATION::CheckSpecialEvents()
{
    const auto has_gold = [this](INT32 competition_index)
    { return CompetitionMedalTable[competition_index] == 1; };
    // The retry table counts entries from 1, so a count of 1 with a gold medal means the
    // competition was won at the only attempt.
    const auto has_single_gold = [this, &has_gold](INT32 competition_index)
    { return has_gold(competition_index) && CompetitionRetryTable[competition_index] == 1; };
    // The position of each condition is its event index, so reordering them would open other
    // events. All are evaluated before the loop: event 3 needs the other six already open, and
    // when the last of those opens in this call, event 3 has to wait for the next one.
    const bool condition_table[SPECIAL_EVENT_COUNT] = {
        has_gold(0) && has_gold(1) && has_gold(2),
        has_single_gold(11) && has_single_gold(12) && has_single_gold(13),
        ParisWinWith4Ippon,
        SpecialEventTable[0] && SpecialEventTable[1] && SpecialEventTable[2] && SpecialEventTable[4] &&
            SpecialEventTable[5] && SpecialEventTable[6],
        IpponCounter >= 6,
        IpponCounter >= 13,
        IpponCounter >= 26};
    for (INT32 event_index = 0; event_index < SPECIAL_EVENT_COUNT; ++event_index)
    {
        if (SpecialEventTable[event_index] || !condition_table[event_index])
            continue;
        // Marking the event keeps it from opening twice, and returning at once limits a call to
        // one event. With 26 ippons and no other condition met, successive calls return 20, 21, 22
        // and then NO_INDEX.
        SpecialEventTable[event_index] = true;
        return FIRST_SPECIAL_EVENT_COMPETITION + event_index;
    }
    return NO_INDEX;
}

INT32 GAME_JUDOKA_CONFIGURATION::UnlockReward()
{
    // The unlock flags belong to the shared options, not to this record, so a reward already
    // unlocked through one judoka is not granted again through another.
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    if (Dan == 2 && !gameplay.CuesOffIsUnlocked)
    {
        gameplay.CuesOffIsUnlocked = true;
        return REWARD_CUES_OFF;
    }
    if (Dan == 3 && !gameplay.TempleIsUnlocked)
    {
        gameplay.TempleIsUnlocked = true;
        return REWARD_TEMPLE;
    }
    if (Dan == 4 && !gameplay.ExtremeModeIsUnlocked)
    {
        gameplay.ExtremeModeIsUnlocked = true;
        return REWARD_EXTREME_MODE;
    }
    // Reached when no grade reward was granted. This last reward depends on a won career mode
    // rather than on the grade, and its own flag makes it a single grant.
    if (ItHasNeverWonCareerMode || gameplay.VarekBrannocIsUnlocked)
        return NO_INDEX;
    gameplay.VarekBrannocIsUnlocked = true;
    return REWARD_VAREK_BRANNOC;
}

INT32 GAME_JUDOKA_CONFIGURATION::GetNextDanThreshold() const
{
    for (INT32 number = 1; number <= 4; ++number)
    {
        const INT32 threshold = GetDanThreshold(number);
        // Points equal to a threshold have reached it, as in AddGradePoints. With thresholds 100
        // and 200, 100 points return 200. The first match is the nearest goal only if the
        // thresholds rise with their number.
        if (threshold > Points)
            return threshold;
    }
    return 0;
}

void GAME_JUDOKA_CONFIGURATION::AddGradePoints(INT32 points)
{
    // At Dan 5 no grade is left to earn, so the points stop counting and the career is not marked
    // touched.
    if (Dan > 4)
        return;
    Points = GetSaturatedSum(Points, points);
    ItIsCareerTouched = 1;
    // Going from the highest threshold down finds the top grade reached in one pass, so a large
    // gain can skip grades.
    for (INT32 number = 4; number >= 1; --number)
    {
        if (Points < GetDanThreshold(number))
            continue;
        // A grade given by other means above the points' grade stays.
        const INT32 new_dan = number + 1;
        if (new_dan <= Dan)
            return;
        // This must compare with the old grade, before Dan is replaced. From Dan 1, reaching
        // threshold 1 gives 2 and sets the flag; reaching threshold 3 at once gives 4 and leaves
        // the flag as it was.
        if (new_dan == Dan + 1)
            MenuFlag = 1;
        Dan = new_dan;
        return;
    }
}

INT32 GAME_JUDOKA_CONFIGURATION::GetFirstTimeBonus(TECHNIQUE_FLAG_VECTOR &flag_table,
                                                   const PRIMITIVE_INT32_ARRAY &technique_list,
                                                   const char *key)
{
    INT32 bonus = 0;
    for (INT32 index = 0; index < technique_list.GetItemCount(); ++index)
    {
        const INT32 technique_index = technique_list[index];
        VALIDATE(IsTechniqueIndex(technique_index));
        // Invalid indices and techniques already flagged add nothing, and the rest of the list
        // still counts.
        if (!IsTechniqueIndex(technique_index) || flag_table[technique_index])
            continue;
        bonus += GetGameInformationConfiguration().GetIntegerValue(key);
        // The flag is set inside the loop, so a technique listed twice is paid once: for the list
        // 7, 7 and a rule value of 50 the bonus is 50. A second call with the same list returns 0.
        flag_table[technique_index] = true;
        ItIsCareerTouched = 1;
    }
    return bonus;
}

INT32 GAME_JUDOKA_CONFIGURATION::GetFirstTimeTechniqueBonus(const PRIMITIVE_INT32_ARRAY &technique_list)
{
    // This flag table is separate from the ippon one, so the same technique can earn both
    // first-time bonuses.
    return GetFirstTimeBonus(FirstTimeTechniqueTable, technique_list,
                             "CombatWinExperience\\FirstTimeTechnique");
}

INT32 GAME_JUDOKA_CONFIGURATION::GetFirstTimeIpponTechniqueBonus(const PRIMITIVE_INT32_ARRAY &technique_list)
{
    return GetFirstTimeBonus(IpponTechniqueTable, technique_list,
                             "SpecialSkillBonus\\FirstTimeIpponTechnique");
}

INT32 GAME_JUDOKA_CONFIGURATION::GetIpponBonus(INT32 ippon_count, REAL32 ippon_time, REAL32 bout_duration)
{
    if (ippon_count == 0)
        return 0;
    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    // The career's first ippon shows as a counter of 0, so this test must come before the counter
    // is raised.
    INT32 bonus = IpponCounter == 0 ? rules.GetIntegerValue("SpecialSkillBonus\\FirstIppon") : 0;
    IpponCounter = GetSaturatedSum(IpponCounter, ippon_count);
    // The count feeds only the career counter; the ippon bonus is added once, whether the bout had
    // one ippon or three.
    bonus += rules.GetIntegerValue("SpecialSkillBonus\\Ippon");
    // The two early bonuses exclude each other: 8 s earns the first, 10 s exactly earns the second
    // and 30 s earns neither.
    if (ippon_time < 10.0f)
        bonus += rules.GetIntegerValue("SpecialSkillBonus\\IpponBefore10Second");
    else if (ippon_time < 30.0f)
        bonus += rules.GetIntegerValue("SpecialSkillBonus\\IpponBefore30Second");
    // Tested apart from the early bonuses, so a short bout can pay both: an ippon at 8 s of a 15 s
    // bout is before 10 s and also past 15 - 10 = 5 s.
    if (ippon_time >= bout_duration - 10.0f)
        bonus += rules.GetIntegerValue("SpecialSkillBonus\\IpponInLast10Second");
    return bonus;
}

void GAME_JUDOKA_CONFIGURATION::ApplyProfile(const PARSED_NODE &tree,
                                             const GAME_JUDOKA_PROFILE_GRAMMAR &grammar,
                                             const PRIMITIVE_TEXT &file_name)
{
    for (const PARSED_NODE *configuration = tree.GetFirstChild(); configuration != nullptr;
         configuration = configuration->GetNextSibling())
    {
        // Children of other rules are passed over. Several configurations apply in file order, so
        // a later one overrides the values it names again.
        if (!configuration->IsOfRule(grammar.Configuration))
            continue;
        for (const PARSED_NODE *child = configuration->GetFirstChild(); child != nullptr;
             child = child->GetNextSibling())
        {
            if (child->IsOfRule(grammar.Characteristic))
                ApplyProfileCharacteristic(*child, grammar);
            else if (child->IsOfRule(grammar.Technique))
                ApplyProfileTechnique(*child, grammar, file_name);
        }
    }
}

void GAME_JUDOKA_CONFIGURATION::ApplyProfileCharacteristic(const PARSED_NODE &characteristic,
                                                           const GAME_JUDOKA_PROFILE_GRAMMAR &grammar)
{
    // The order of the rules is the order of CharacteristicTable. Stamina must stay last, because
    // GetTechniqueValue weights the first five by statistics and reads the last one as stamina.
    const PARSED_RULE *const value_rule_table[CHARACTERISTIC_COUNT] = {&grammar.Strength, &grammar.Speed,
                                                                       &grammar.Timing,   &grammar.Stability,
                                                                       &grammar.Burst,    &grammar.Stamina};
    for (const PARSED_NODE *value = characteristic.GetFirstChild(); value != nullptr;
         value = value->GetNextSibling())
    {
        for (INT32 index = 0; index < CHARACTERISTIC_COUNT; ++index)
        {
            // The cast keeps the low byte only, so 300 in a profile is stored as 44.
            if (value->IsOfRule(*value_rule_table[index]))
                CharacteristicTable[index] = UINT8(value->GetText().GetInteger(0));
        }
    }
}

void GAME_JUDOKA_CONFIGURATION::ApplyProfileTechnique(const PARSED_NODE &technique,
                                                      const GAME_JUDOKA_PROFILE_GRAMMAR &grammar,
                                                      const PRIMITIVE_TEXT &file_name)
{
    const PARSED_NODE *name = PARSED_NODE::FindChildOfRule(&technique, grammar.TechniqueName);
    const PARSED_NODE *weight = PARSED_NODE::FindChildOfRule(&technique, grammar.TechniqueWeight);
    // A node without a name takes the same path as an unknown one, with an empty name in the
    // report.
    const GAME_COMBAT_TECHNIQUE_INDEX technique_index =
        name != nullptr ? GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetTechniqueIndex(name->GetText())
                        : GAME_COMBAT_TECHNIQUE_INDEX_None;
    if (!IsTechniqueIndex(technique_index))
    {
        LogText("missing technique\n");
        technique.Dump(0);
        ReportErrorInFile(file_name.GetCharacters(), NO_INDEX, "unknown technique : %s",
                          name != nullptr ? name->GetText().GetCharacters() : "");
        return;
    }
    // A technique named without a weight gets weight 0 rather than keeping its earlier one.
    TechniqueWeightTable[technique_index] = UINT8(weight != nullptr ? weight->GetText().GetInteger(0) : 0);
}

bool GAME_JUDOKA_CONFIGURATION::InitializeFromCareerProfile(INT32 judoka_index)
{
    VALIDATE(judoka_index >= 0 && judoka_index < GetPredefinedJudokaCount());
    if (judoka_index < 0 || judoka_index >= GetPredefinedJudokaCount())
        return false;
    // Head is set before the file is read, so it keeps the new judoka even when loading fails.
    Head = judoka_index;
    const PRIMITIVE_TEXT file_name =
        PRIMITIVE_TEXT::AddCharactersAfter(GetPredefinedJudokaFileKey(judoka_index), "_career_profile.txt");
    LogFormat("Career Profile Initialization: %s \n", file_name.GetCharacters());
    return LoadProfileFile(file_name);
}

bool GAME_JUDOKA_CONFIGURATION::InitializeFromLevelProfile(INT32 judoka_index, INT32 level)
{
    // The table is indexed by level from 0, while the file names count from 1: level 0 reads the
    // file ending in "_level_1_profile.txt".
    static const char *const LevelFileEndingTable[] = {"_level_1_profile.txt", "_level_2_profile.txt",
                                                       "_level_3_profile.txt", "_level_4_profile.txt"};
    const bool it_is_valid =
        judoka_index >= 0 && judoka_index < GetPredefinedJudokaCount() && level >= 0 && level < 4;
    VALIDATE(it_is_valid);
    if (!it_is_valid)
        return false;
    Head = judoka_index;
    const PRIMITIVE_TEXT file_name = PRIMITIVE_TEXT::AddCharactersAfter(
        GetPredefinedJudokaFileKey(judoka_index), LevelFileEndingTable[level]);
    LogFormat("Profile Initialization: %s \n", file_name.GetCharacters());
    return LoadProfileFile(file_name);
}

bool GAME_JUDOKA_CONFIGURATION::LoadProfileFile(const PRIMITIVE_TEXT &file_name)
{
    // An error still pending from earlier work stops the load before the file is touched;
    // otherwise it could be mistaken for an error of this file in the test after preprocessing.
    if (IsErrorPending())
        return false;
    PRIMITIVE_TEXT text;
    SCRIPT_PREPROCESSOR preprocessor;
    if (!preprocessor.PreprocessFileToText(text, file_name) || IsErrorPending())
        return false;
    GAME_JUDOKA_PROFILE_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const char *error_position = nullptr;
    if (!grammar.BuildTree(tree, error_position, text.GetCharacters()))
    {
        // The line of the error, counted in the preprocessed text.
        INT32 line_number = 1;
        for (const char *character = text.GetCharacters(); character < error_position; ++character)
            line_number += *character == '\n' ? 1 : 0;
        // Parsing again through ParseScriptLine leaves the error pending, and the report on the
        // next line takes its message from there, so the order matters.
        grammar.ParseScriptLine(tree, text);
        ReportErrorInFile(file_name.GetCharacters(), line_number, "%s", GetPendingError()->GetMessage());
        return false;
    }
    // The flag is cleared only once the text has parsed, so a rejected file leaves the record as
    // it was. From here on technique values come from characteristics and statistics again.
    ItHasFixedTechniqueWeights = 0;
    // A parse that succeeds without a tree applies nothing and still counts as loaded.
    if (!tree.IsNull())
        ApplyProfile(*tree, grammar, file_name);
    return true;
}
