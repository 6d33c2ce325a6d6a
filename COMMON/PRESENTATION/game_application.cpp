#include "COMMON/PRESENTATION/game_application.h"

#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
GAME_APPLICATION *Instance = nullptr;
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_APPLICATION)

void GAME_APPLICATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_APPLICATION", sizeof(GAME_APPLICATION), META_OBJECT::GetStaticMetaType());
}

GAME_APPLICATION *GAME_APPLICATION::GetInstance()
{
    return Instance;
}

GAME_APPLICATION *GAME_APPLICATION::SetInstance(GAME_APPLICATION *application)
{
    GAME_APPLICATION *previous_application = Instance;
    Instance = application;
    return previous_application;
}

void GAME_APPLICATION::ReloadLanguage()
{
    FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system != nullptr)
        system->SetLanguage(system->GetLanguageName());
    GAME_LESSON_DICTIONARY &lesson_dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    if (lesson_dictionary.GetItemCount() > 0)
    {
        lesson_dictionary.SetEmpty();
        lesson_dictionary.Load();
    }
}

GAME_LEVEL &GAME_APPLICATION::GetLevel()
{
    if (Level.Get() == nullptr)
        Level = new GAME_LEVEL;
    return *Level.Get();
}

GAME_COMBAT *GAME_APPLICATION::GetCurrentCombat()
{
    return Instance != nullptr ? Instance->GetLevel().GetCurrentCombat() : nullptr;
}

INT32 GAME_APPLICATION::GetSequenceCombatKind()
{
    return Instance != nullptr ? Instance->GetLevel().GetSequenceCombatKind() : GAME_LEVEL::NO_COMBAT_KIND;
}
