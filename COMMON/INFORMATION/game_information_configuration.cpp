#include "COMMON/INFORMATION/game_information_configuration.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"

namespace
{
SCRIPT_PROPERTY_TABLE *Instance = nullptr;

// The bonus of a medal (1 to 3).
INT32 GetMedalBonus(INT32 medal)
{
    static const char *const MedalKeyTable[] = {"RankBonus\\Gold", "RankBonus\\Silver", "RankBonus\\Bronze"};
    return GetGameInformationConfiguration().GetIntegerValue(MedalKeyTable[medal - 1]);
}

bool IsMedal(INT32 value)
{
    return value >= 1 && value <= 3;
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
    if (!IsErrorPending())
    {
        script_file->SetPropertyTable(&configuration);
        script_file->Execute();
        script_file->Close();
    }
    LeaveErrorTrap();
}

INT32 GetRankBonus(INT32 place, INT32 previous_medal)
{
    if (place > 3 || place < 1)
        return 0;
    if (IsMedal(previous_medal) && place >= previous_medal)
        return 0;
    INT32 bonus = GetMedalBonus(place);
    if (IsMedal(previous_medal))
        bonus -= GetMedalBonus(previous_medal);
    return bonus;
}

INT32 GetGoldMedalCountBonus(INT32 gold_medal_count)
{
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
