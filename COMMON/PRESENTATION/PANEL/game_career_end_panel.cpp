/*
 * Chooses one picture from the career judoka's head when the panel loads, then waits in Update for
 * a single button press. GetPictureName answers with an empty text when it has no picture to name,
 * and Load then leaves the background as the layout made it. Leaving goes through the menu
 * sequence, which is asked for the next panel by index.
 */
#include "COMMON/PRESENTATION/PANEL/game_career_end_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <cstdio>

GAME_CAREER_END_PANEL::GAME_CAREER_END_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_CAREER_END_PANEL");
}

PRIMITIVE_TEXT GAME_CAREER_END_PANEL::GetPictureName(INT32 head)
{
    // The head indexes FirstNameTable directly, so a value below 0 or from JUDOKA_COUNT up has to
    // be turned away here.
    if (head < 0 || head >= GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT)
        return PRIMITIVE_TEXT();
    char name[64];
    std::snprintf(name, sizeof(name), "%s%s", "end_of_career_",
                  GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[head]);
    return PRIMITIVE_TEXT(name);
}

void GAME_CAREER_END_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr)
        return;
    const PRIMITIVE_TEXT picture = GetPictureName(application->GetProfile().GetCurrentJudoka().Head);
    if (picture.GetCharacterCount() != 0)
        ShowPicture(FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND")), picture);
}

void GAME_CAREER_END_PANEL::Update()
{
    GAME_PANEL::Update();
    // The base step has already run by now; disabled input holds back the button test alone.
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    GAME_JOYPAD *joypad = GetConnectedJoypad(0);
    if (joypad == nullptr || !IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON))
        return;
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->RequestPanel(GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX);
}

META_DEFINE_NAMED_CLASS(GAME_CAREER_END_PANEL, "GAME_CAREER_END_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_CAREER_END_PANEL>, "GAME_CAREER_END_PANEL", "QOR_KERNEL",
                     nullptr);
