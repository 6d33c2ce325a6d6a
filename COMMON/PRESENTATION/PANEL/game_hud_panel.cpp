#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
GAME_HUD_PANEL *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_HUD_PANEL::RemoveInstance, "GAME_HUD_PANEL", "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_HUD_PANEL)

void GAME_HUD_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_HUD_PANEL", sizeof(GAME_HUD_PANEL), META_OBJECT::GetStaticMetaType());
}

GAME_HUD_PANEL::GAME_HUD_PANEL() : VisualCuesDisplayed(true), QualityTable()
{
}

GAME_HUD_PANEL &GAME_HUD_PANEL::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_HUD_PANEL;
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_HUD_PANEL::RemoveInstance()
{
    GAME_HUD_PANEL *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_HUD_PANEL::SetVisualCuesDisplayed(bool it_displays_visual_cues)
{
    VisualCuesDisplayed = it_displays_visual_cues;
}

void GAME_HUD_PANEL::ReplaceInstance(GAME_HUD_PANEL *hud)
{
    RemoveInstance();
    Instance = hud;
    if (hud != nullptr)
        hud->AddReference();
}

void GAME_HUD_PANEL::SetQualities(REAL32 player_one_quality, REAL32 player_two_quality)
{
    QualityTable[0] = player_one_quality;
    QualityTable[1] = player_two_quality;
}

void GAME_HUD_PANEL::MarkRollingCueHits()
{
    // The rolling cues come with the HUD's score bars: none holds an element yet.
}
