/*
 * Runs the menu screens one at a time and stores named integer choices. A request only records an
 * index; the next Update closes the old screen, then makes, loads and shows the new one. Starting
 * a combat sequence closes the screen and passes control to the application's level. Indices are
 * checked against the panel factory both when requested and when switched.
 */
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "WORLD/COMMON/INPUT/input_system.h"

META_DEFINE_CLASS_BUILDER(GAME_MENU_SEQUENCE)

void GAME_MENU_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_MENU_SEQUENCE", sizeof(GAME_MENU_SEQUENCE),
                        META_COUNTED_OBJECT::GetStaticMetaType());
}

// The index given here opens nothing by itself: no switch is pending until RequestPanel is called,
// unless SwitchPanel is called directly.
GAME_MENU_SEQUENCE::GAME_MENU_SEQUENCE(INT32 panel_index) : PanelIndex(panel_index)
{
}

GAME_MENU_SEQUENCE::~GAME_MENU_SEQUENCE() = default;

void GAME_MENU_SEQUENCE::RequestPanel(INT32 panel_index)
{
    // The pending switch survives this branch: after a request for a valid screen, NO_PANEL closes
    // the current one now and the requested one still opens at the next Update.
    if (panel_index == NO_PANEL)
    {
        CloseCurrentPanel();
        return;
    }
    if (!GAME_PANEL_FACTORY::HasEntry(panel_index))
    {
        WARN_FORMAT("no screen of panel index %d\n", panel_index);
        return;
    }
    PanelIndex = panel_index;
    ItIsSwitchPending = true;
}

void GAME_MENU_SEQUENCE::Update()
{
    // Switching first gives the new screen its first Update in the same frame.
    if (ItIsSwitchPending)
        SwitchPanel();
    if (!CurrentPanel.IsNull())
        CurrentPanel->Update();
}

void GAME_MENU_SEQUENCE::SwitchPanel()
{
    // The mark is cleared before the index is checked, so an index without a screen warns once and
    // not every frame. A request made while the new screen loads or shows also stays pending for
    // the next Update.
    ItIsSwitchPending = false;
    if (!GAME_PANEL_FACTORY::HasEntry(PanelIndex))
    {
        WARN_FORMAT("no screen of panel index %d\n", PanelIndex);
        return;
    }
    CloseCurrentPanel();
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->ActivateSoundBank(PRIMITIVE_NAME("interface"));
    CurrentPanel = GAME_PANEL_FACTORY::Create(PanelIndex);
    CurrentPanel->Load(this);
    CurrentPanel->Show();
    if (INPUT_SYSTEM *input_system = INPUT_SYSTEM::GetCurrent())
        input_system->SetInactivityTime(PRIMITIVE_TIME(0.0f));
}

void GAME_MENU_SEQUENCE::StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence)
{
    CloseCurrentPanel();
    PanelIndex = NO_PANEL;
    GAME_MUSIC_MANAGER::GetInstance().StopMusic();
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->GetLevel().StartSequence(sequence);
}

void GAME_MENU_SEQUENCE::SetCurrentPanelInputFlag(bool it_is_disabled)
{
    if (!CurrentPanel.IsNull() && CurrentPanel->GetUserInterface() != nullptr)
        CurrentPanel->GetUserInterface()->InputIsDisabled = it_is_disabled;
}

void GAME_MENU_SEQUENCE::SetSetting(const PRIMITIVE_NAME &name, INT32 value)
{
    Settings[name.GetText().GetCharacters()] = value;
}

INT32 GAME_MENU_SEQUENCE::GetSetting(const PRIMITIVE_NAME &name, INT32 default_value)
{
    // emplace leaves an existing value alone: asking for an absent setting with default 3 stores
    // 3, and asking again with default 5 still answers 3.
    const auto inserted = Settings.emplace(name.GetText().GetCharacters(), default_value);
    return inserted.first->second;
}

bool GAME_MENU_SEQUENCE::HasSetting(const PRIMITIVE_NAME &name) const
{
    return Settings.count(name.GetText().GetCharacters()) != 0;
}

void GAME_MENU_SEQUENCE::CloseCurrentPanel()
{
    if (CurrentPanel.IsNull())
        return;
    // The screen is closed while still referenced, then released.
    CurrentPanel->Close();
    CurrentPanel.Reset();
}
