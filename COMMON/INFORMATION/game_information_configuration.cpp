/*
 * Loads the game's rules from two script files into one shared property table and answers bonus
 * questions from it. The table is created and filled on first access, and each file's numbers are
 * brought within the rules' limit right after it runs. The bonus functions look up their keys
 * through the same accessor, so the first of them to need a value may trigger the loading.
 * Releasing the table makes the next access read both files again.
 */
#include "COMMON/INFORMATION/game_information_configuration.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"

#include <algorithm>
#include <cstdio>

namespace
{
SCRIPT_PROPERTY_TABLE *Instance = nullptr;

// The bonus of a medal (1 to 3).
INT32 GetMedalBonus(INT32 medal)
{
    // The medal is also the finishing place, 1 being gold. Callers must pass 1 to 3, as the index
    // is not checked here.
    static const char *const MedalKeyTable[] = {"RankBonus\\Gold", "RankBonus\\Silver", "RankBonus\\Bronze"};
    return GetGameInformationConfiguration().GetIntegerValue(MedalKeyTable[medal - 1]);
}

bool IsMedal(INT32 value)
{
    return value >= 1 && value <= 3;
}

// The value kept of a number outside the rules' range: the nearer bound (0 for a real that is no
// number).
REAL64 GetBoundedRuleValue(REAL64 value)
{
    // Only a NaN differs from itself. It is handled first because std::clamp would hand it back
    // unchanged.
    if (!(value == value))
        return 0.0;
    return std::clamp(value, -REAL64(GAME_RULE_VALUE_LIMIT), REAL64(GAME_RULE_VALUE_LIMIT));
}

// Brings each number the file just read (the entries from the first entry number on) within the
// rules' range, telling each one changed with its file and line.
void BoundRuleValues(SCRIPT_PROPERTY_TABLE &configuration, INT32 first_entry_number)
{
    // The count is fixed before the loop, so entries that SetValue might append are not visited.
    const INT32 entry_count = configuration.GetEntryCount();
    for (INT32 entry_number = first_entry_number; entry_number < entry_count; ++entry_number)
    {
        const SCRIPT_EXPRESSION_VALUE &value = configuration.GetEntry(entry_number).Value;
        const PRIMITIVE_TEXT &path = configuration.GetEntryPath(entry_number);
        // Only the value the path finds now is read.
        if (configuration.GetValueAddress(path) != &value)
            continue;
        REAL64 number;
        if (value.IsInteger())
            number = value.GetInt32();
        else if (value.IsNatural())
            number = value.GetNatural();
        else if (value.IsReal())
            number = value.GetReal();
        else
            continue;
        const REAL64 bounded = GetBoundedRuleValue(number);
        // A NaN never compares equal, so it is always reported and replaced by 0.
        if (bounded == number)
            continue;
        char text[512];
        std::snprintf(text, sizeof(text), "%s:%d: \"%s\" is %g, outside -%d to %d: the rules keep %g",
                      configuration.GetEntrySourcePath(entry_number).GetCharacters(),
                      int(configuration.GetEntrySourceLine(entry_number)), path.GetCharacters(), number,
                      int(GAME_RULE_VALUE_LIMIT), int(GAME_RULE_VALUE_LIMIT), bounded);
        WARN(text);
        // The replacement keeps reals real; integer and natural values are both stored as
        // integers.
        if (value.IsReal())
            configuration.SetValue(path, SCRIPT_EXPRESSION_VALUE(REAL32(bounded)));
        else
            configuration.SetValue(path, SCRIPT_EXPRESSION_VALUE(INT32(bounded)));
    }
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ReleaseGameInformationConfiguration, "GAME_INFORMATION_CONFIGURATION", "MEMORY",
                         "GAME");

SCRIPT_PROPERTY_TABLE &GetGameInformationConfiguration()
{
    if (Instance == nullptr)
    {
        Instance = new SCRIPT_PROPERTY_TABLE;
        Instance->AddReference();
        // The pointer must be set before this call, because ReadGameInformationFile asks for the
        // table again and would otherwise recurse without end.
        ReadGameInformationFile("game_information.txt");
        ReadGameInformationFile("rollinggame_information.txt");
    }
    return *Instance;
}

void ReleaseGameInformationConfiguration()
{
    SCRIPT_PROPERTY_TABLE *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void ReadGameInformationFile(const PRIMITIVE_TEXT &file_name)
{
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    EnterErrorTrap();
    COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
    if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(file_name))
        LogMissingFile(file_name.GetCharacters(), "rules configuration");
    script_file->Open(file_name);
    // Entries from this number on belong to the file about to run. If opening fails nothing runs,
    // and the bounding pass below finds no new entries.
    const INT32 first_entry_number = configuration.GetEntryCount();
    if (!IsErrorPending())
    {
        script_file->SetPropertyTable(&configuration);
        script_file->Execute();
        script_file->Close();
    }
    LeaveErrorTrap();
    BoundRuleValues(configuration, first_entry_number);
}

INT32 GetRankBonus(INT32 place, INT32 previous_medal)
{
    if (place > 3 || place < 1)
        return 0;
    // A lower number is a better medal, so repeating or falling short of the earlier result earns
    // nothing.
    if (IsMedal(previous_medal) && place >= previous_medal)
        return 0;
    INT32 bonus = GetMedalBonus(place);
    // Only the improvement is paid: if gold were worth 100 and silver 60, going from silver to
    // gold would give 40, while a first gold would give the full 100.
    if (IsMedal(previous_medal))
        bonus -= GetMedalBonus(previous_medal);
    return bonus;
}

INT32 GetGoldMedalCountBonus(INT32 gold_medal_count)
{
    // The match is exact, so the bonus belongs to the moment a count is reached: 4 medals earn it,
    // 5 earn 0. The key spelling must match the rules files.
    switch (gold_medal_count)
    {
    case 4:
        return GetGameInformationConfiguration().GetIntegerValue("GoldTresholdBonus\\MedalLevel4");
    case 10:
        return GetGameInformationConfiguration().GetIntegerValue("GoldTresholdBonus\\MedalLevel10");
    case 16:
        return GetGameInformationConfiguration().GetIntegerValue("GoldTresholdBonus\\MedalLevel16");
    default:
        return 0;
    }
}
