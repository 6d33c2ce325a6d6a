#include "COMMON/PRESENTATION/game_application.h"

#include "COMMON/EXECUTION/game_catalog_state_chart.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_save_state_chart.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

namespace
{
GAME_APPLICATION *Instance = nullptr;

void ReloadRunningLanguage()
{
    if (Instance != nullptr)
        Instance->ReloadLanguage();
}

// Applying the button names reloads the running application's language.
const bool LanguageReloadIsInstalled =
    (GAME_GAMEPLAY_CONFIGURATION::SetLanguageReloadFunction(ReloadRunningLanguage), true);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_APPLICATION)

void GAME_APPLICATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_APPLICATION", sizeof(GAME_APPLICATION),
                        VIRTUAL_APPLICATION::GetStaticMetaType());
}

GAME_APPLICATION::GAME_APPLICATION() : VIRTUAL_APPLICATION(false)
{
    LoadAnimationPack();
}

void GAME_APPLICATION::LoadAnimationPack()
{
    VARIABLE_MOTION_TABLE *table = VARIABLE_MOTION_TABLE::GetInstance();
    if (table == nullptr || !PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT("anim_pak.bin")))
        return;
    LogFormat("START load anim pak \n");
    table->LoadMotionList(PRIMITIVE_TEXT("anim_pak"));
    LogFormat("END load anim pak \n");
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
    if (Level.IsNull())
        Level = new GAME_LEVEL;
    return static_cast<GAME_LEVEL &>(*Level);
}

COUNTED_REF_TO_<VIRTUAL_INPUT> GAME_APPLICATION::CreateInput()
{
    return COUNTED_REF_TO_<VIRTUAL_INPUT>(new GAME_INPUT);
}

COUNTED_REF_TO_<VIRTUAL_LEVEL> GAME_APPLICATION::CreateLevel()
{
    return COUNTED_REF_TO_<VIRTUAL_LEVEL>(new GAME_LEVEL(true));
}

void GAME_APPLICATION::UpdateLevel(const PRIMITIVE_TIME &step)
{
    if (UpdateLongOperation())
        return;
    GAME_LEVEL &level = GetLevel();
    if (level.GetRunningSequence() == nullptr)
        return;
    level.Update(ComputeGameStep(step).GetSecondCount());
    if (level.GetRunningSequence() != nullptr && level.GetRunningSequence()->IsFinished())
        level.StopSequence();
}

void GAME_APPLICATION::ActivateSoundBank(const PRIMITIVE_NAME &bank_name)
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->SoundPool.ActivateBankExclusively(audio->SoundPool.GetBankIndex(bank_name));
}

void GAME_APPLICATION::RemoveAllSounds()
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->RemoveAllSounds();
}

void GAME_APPLICATION::RemoveUnusedPoolEntries()
{
    // Shaders first: the textures only they held go with the texture pool's pass.
    if (GRAPHIC_SHADER_POOL::HasInstance())
        GRAPHIC_SHADER_POOL::GetInstance()->RemoveUnusedShaders();
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::GetInstance()->RemoveUnused();
}

GAME_PROFILE &GAME_APPLICATION::GetProfile()
{
    if (Profile.Get() == nullptr)
        Profile = new GAME_PROFILE;
    return *Profile.Get();
}

PRIMITIVE_TIME GAME_APPLICATION::ComputeGameStep(const PRIMITIVE_TIME &frame_step)
{
    TimeStepManager.ItScales = ItScalesTimeStep;
    return TimeStepManager.ComputeGameStep(
        frame_step, GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.SlowMotionSpeedPercentageIndex);
}

GAME_MESSAGE_PANEL &GAME_APPLICATION::GetMessagePanel()
{
    if (MessagePanel.IsNull())
    {
        MessagePanel = new GAME_MESSAGE_PANEL;
        MessagePanel->Load(nullptr);
    }
    return *MessagePanel;
}

GAME_LONG_OPERATION_STATE_CHART *GAME_APPLICATION::GetLongOperation() const
{
    return LongOperation.Get();
}

void GAME_APPLICATION::StartLongOperation(GAME_LONG_OPERATION_STATE_CHART *chart, INT32 message_mode)
{
    SetMenusActive(false);
    LongOperation = chart;
    LongOperation->Start(&GetMessagePanel(), message_mode);
}

void GAME_APPLICATION::StartLoad(INT32 volume_index, bool it_is_catalog, INT32 message_mode)
{
    if (it_is_catalog)
        StartLongOperation(new GAME_CATALOG_STATE_CHART(volume_index), message_mode);
    else
        StartLongOperation(new GAME_LOAD_SAVE_STATE_CHART(volume_index), message_mode);
}

void GAME_APPLICATION::StartSave(INT32 volume_index, INT32 message_mode)
{
    StartLongOperation(new GAME_SAVE_STATE_CHART(volume_index), message_mode);
}

bool GAME_APPLICATION::UpdateLongOperation()
{
    if (LongOperation.IsNull())
        return false;
    LongOperation->Update();
    if (LongOperation->IsFinished())
    {
        ItHasLastLongOperationFailed = LongOperation->HasFailed();
        LongOperation.Reset();
        SetMenusActive(true);
    }
    return true;
}
