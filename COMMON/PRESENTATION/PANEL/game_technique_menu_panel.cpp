/*
 * Shows the techniques as a scrolling list with a picture and a command for the selected one. Load
 * fills the list and brings the kept line into view; after that, each selection message from the
 * list box updates SelectedLineIndex and runs KeepSelectionInView, which calls back into
 * ShowEntry. Pictures are loaded on first use and stay in PictureCache for the life of the panel.
 */
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_scrolling_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstdio>

namespace
{
// The menu setting of the screen.
const char *const TECHNIQUE_MENU_LINE_SETTING = "TrainingMenuSelectedLineIndex";

const GAME_SCROLLING_LIST_PANEL::LIST_TABLE TECHNIQUE_LIST_TABLE = {GAME_COMBAT_TECHNIQUE_COUNT, 27, 3, 11};

// The motion whose command each technique shows.
constexpr INT32 TECHNIQUE_MOTION_TABLE[GAME_COMBAT_TECHNIQUE_COUNT] = {
    6, 10, 14, 19, 25, 22, 28, 39, 42, 43, 64, 66, 59, 23, 12, 15, 70, 27, 32, 30, 49,
    9, 11, 38, 41, 53, 67, 68, 37, 47, 48, 26, 46, 45, 8,  69, 36, 0,  0,  17, 17, 0};
} // namespace

GAME_TECHNIQUE_MENU_PANEL::GAME_TECHNIQUE_MENU_PANEL()
    : GAME_SCROLLING_LIST_PANEL(TECHNIQUE_LIST_TABLE), PictureCache(GAME_COMBAT_TECHNIQUE_COUNT)
{
    SetMenuPanelEntryFileNames(*this, "GAME_TECHNIQUE_MENU_PANEL");
    GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
}

INT32 GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(INT32 technique)
{
    // An index outside the table gives -1, which is no valid motion; 0 is one, so it cannot serve
    // as the mark.
    return technique >= 0 && technique < GAME_COMBAT_TECHNIQUE_COUNT ? TECHNIQUE_MOTION_TABLE[technique] : -1;
}

GRAPHIC_TEXTURE *GAME_TECHNIQUE_MENU_PANEL::GetCachedPicture(INT32 technique) const
{
    return technique >= 0 && technique < INT32(PictureCache.size()) ? PictureCache[size_t(technique)].Get()
                                                                    : nullptr;
}

FOREIGN_TEXT GAME_TECHNIQUE_MENU_PANEL::GetEntryText(INT32 entry) const
{
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(entry);
}

void GAME_TECHNIQUE_MENU_PANEL::ShowEntry(INT32 entry)
{
    if (entry < 0 || entry >= GAME_COMBAT_TECHNIQUE_COUNT)
        return;
    // This is a reference into the cache, so assigning to it below fills the slot. When the file
    // is missing the slot stays null, the panel's texture is left alone and the file is looked for
    // again next time.
    GRAPHIC_TEXTURE_REF &picture = PictureCache[size_t(entry)];
    if (picture.IsNull())
    {
        char name[32];
        std::snprintf(name, sizeof(name), "technique_%02d", int(entry));
        if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT::AddCharactersAfter(name, ".dds")))
            picture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT(name)).Get();
    }
    DISPLAY_PANEL *panel = FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME));
    if (panel != nullptr && !picture.IsNull())
        panel->SetTexture(*picture);
    ShowText(COMMAND_TEXT_NAME,
             GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetPerformCommandText(GetTechniqueMotion(entry)));
}

void GAME_TECHNIQUE_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    LoadList(menu_sequence);
    FillList();
    // KeepSelectionInView sets the list box's selection only when it scrolls by one entry, so the
    // selection is set once more afterwards.
    KeepSelectionInView();
    // The line lit is the technique shown.
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
}

void GAME_TECHNIQUE_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    if (joypad->GetBackButton()->IsJustPressed() || joypad->GetValidateButton()->IsJustPressed())
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
}

void GAME_TECHNIQUE_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(TECHNIQUE_MENU_LINE_SETTING);
    FirstVisibleEntry = 0;
}

void GAME_TECHNIQUE_MENU_PANEL::OnClosing()
{
    SetSetting(TECHNIQUE_MENU_LINE_SETTING, SelectedLineIndex);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

void GAME_TECHNIQUE_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                 INT32 second)
{
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    SelectedLineIndex = second;
    KeepSelectionInView();
}

META_DEFINE_NAMED_CLASS(GAME_TECHNIQUE_MENU_PANEL, "GAME_TECHNIQUE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_TECHNIQUE_MENU_PANEL>, "GAME_TECHNIQUE_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
