/*
 * Drives the slot screen as a small state machine that Update steps. Load ends in
 * StartStorageScan, and Update waits until the application has no long operation left, redraws the
 * slots and goes idle; from there ReadCommands turns pad input into a selection move, a load, a
 * save or a question. Whatever starts work sets State first, and a later Update judges the
 * outcome, so State, SelectedSlot and ItHasLoaded carry the thread from one call to the next. Slot
 * contents come from the application's profile, storage access from its long operations.
 */
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <cstdio>
#include <string>

namespace
{
// The control of the slot: the pattern with the slot's number.
std::string GetSlotControlName(const char *pattern, INT32 slot_index)
{
    // With "PANEL_SAVE_%d_DAN" and slot 2 this gives "PANEL_SAVE_2_DAN". A result longer than 63
    // characters would be cut, and the control would then not be found under its name.
    char name[64];
    std::snprintf(name, sizeof(name), pattern, int(slot_index));
    return name;
}

// The controls that ShowSelection recolours together for one slot. Each pattern must hold exactly
// one %d, because GetSlotControlName passes a single integer to it.
const char *const SLOT_CONTROL_TABLE[] = {"PANEL_SAVE_%d_PORTRAIT", "PANEL_SAVE_%d_DAN",
                                          "TEXT_SAVE_%d_LINE_0", "TEXT_SAVE_%d_LINE_1"};

const FOREIGN_SYSTEM *GetForeignSystem()
{
    return FOREIGN_SYSTEM::GetInstance();
}

// Points at the profile inside the application, so the caller owns nothing; null without an
// application, which the callers test.
GAME_PROFILE *FindProfile()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetProfile() : nullptr;
}

// The texture pool's picture of the name; null without a pool.
GRAPHIC_TEXTURE_REF FetchPicture(const std::string &name)
{
    return GRAPHIC_TEXTURE_POOL::HasInstance()
               ? GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(PRIMITIVE_TEXT(name.c_str()))
               : GRAPHIC_TEXTURE_REF();
}

// Index 0 gives "belt1d" and index 8 gives "belt9d": the names count from one, the indices from
// zero.
std::string GetBeltName(INT32 belt_index)
{
    return "belt" + std::to_string(belt_index + 1) + "d";
}

// The number is padded to two digits: index 3 gives "portrait_03".
std::string GetPortraitName(INT32 portrait_index)
{
    return GetSlotControlName("portrait_%02d", portrait_index);
}

// Shows the text in the text box of the name, its label dropped, in white.
void ShowText(const GAME_PANEL &panel, const std::string &name, const FOREIGN_TEXT &text)
{
    if (DISPLAY_TEXT_BOX *text_box = panel.FindTextBox(PRIMITIVE_TEXT(name.c_str())))
    {
        text_box->TextLabel = PRIMITIVE_NAME();
        text_box->SetText(text);
        text_box->SetFontColor(RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));
    }
}
} // namespace

GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL");
}

// Drops the held picture references first and runs the base Close last.
void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::Close()
{
    for (GRAPHIC_TEXTURE_REF &texture : BeltTextures)
        texture.Reset();
    for (GRAPHIC_TEXTURE_REF &texture : PortraitTextures)
        texture.Reset();
    GAME_PANEL::Close();
}

// Without a menu sequence the members keep the values they had. A setting that is absent gives its
// default: load mode, the main menu to return to, and player and pad 0.
void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    auto get = [menu_sequence](const char *name, INT32 default_value)
    { return menu_sequence->GetSetting(PRIMITIVE_NAME(name), default_value); };
    Mode = get("ManageProfileMode", MODE_Load);
    ReturnPanelIndex = get("ManageProfileReturnPanelIndex", GAME_MAIN_MENU_PANEL::PANEL_INDEX);
    TargetJudokaSlot = get("LoadingMemorySlotIndex", GAME_MENU_SEQUENCE::NO_SETTING);
    // Judoka slots 0 and 1 both use storage slot 0; any other value, NO_SETTING included, passes
    // through unchanged.
    StorageSlot = TargetJudokaSlot == 1 ? 0 : TargetJudokaSlot;
    LoadingPlayerIndex = get("LoadingPlayerIndex", 0);
    LoadingJoypadIndex = get("LoadingJoypadIndex", 0);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    // The references keep the belts and portraits held until Close, while ShowSlot picks among
    // them by name.
    for (INT32 index = 0; index < BELT_COUNT; ++index)
        BeltTextures[index] = FetchPicture(GetBeltName(index));
    for (INT32 index = 0; index < PORTRAIT_COUNT; ++index)
        PortraitTextures[index] = FetchPicture(GetPortraitName(index));
    SetControlShown(PRIMITIVE_TEXT("TEXT_PANEL_SLOT"), false);
    Show();
    StartStorageScan();
}

// The career is recognised by the screen to return to, not by a setting of its own. A new career
// screen that opens this one must be added here, or RefreshSlots and LoadFromSlot will treat it as
// a player's slot choice.
bool GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::IsForCareer() const
{
    return ReturnPanelIndex == GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX ||
           ReturnPanelIndex == GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX ||
           ReturnPanelIndex == GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PANEL_INDEX;
}

// Runs on entry and again whenever a cancel question is declined, in save mode as well as in load
// mode. State is set before the operation starts, so the next Update already waits for it.
void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::StartStorageScan()
{
    State = STATE_Scanning;
    ShowLoadSaveText();
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->StartLoadSaveOperation(StorageSlot, Mode == MODE_Save, LoadingJoypadIndex);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::ShowLoadSaveText() const
{
    // The player index counts from zero and the message from one: index 0 is shown as player 1.
    if (const FOREIGN_SYSTEM *foreign_system = GetForeignSystem())
        ShowText(*this, "TEXT_LOAD_SAVE",
                 foreign_system->GetTranslationWithArgument(
                     PRIMITIVE_NAME(Mode == MODE_Save ? "SaveMessage" : "LoadMessage"),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("player"), LoadingPlayerIndex + 1)));
}

// Puts the selection back on the slot in use, so a move the player made before a rescan is lost.
void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::RefreshSlots()
{
    const GAME_PROFILE *profile = FindProfile();
    if (profile == nullptr)
        return;
    // With target 1 and a return screen outside the career, the slot is the one player 1 of the
    // profile uses. With no target, a career screen or a target other than 0 and 1, it is the
    // profile's current slot.
    const bool it_follows_the_career = TargetJudokaSlot == GAME_MENU_SEQUENCE::NO_SETTING || IsForCareer();
    const INT32 slot = it_follows_the_career || TargetJudokaSlot < 0 || TargetJudokaSlot > 1
                           ? profile->GetCurrentSlot()
                           : profile->GetPlayerSlot(TargetJudokaSlot);
    // A player without a slot yet starts on the first.
    SelectedSlot = slot >= 0 && slot < SLOT_COUNT ? slot : 0;
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
        ShowSlot(slot_index);
    ShowSelection();
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::ShowSlot(INT32 slot_index) const
{
    const GAME_PROFILE *profile = FindProfile();
    const FOREIGN_SYSTEM *foreign_system = GetForeignSystem();
    if (profile == nullptr || foreign_system == nullptr)
        return;
    // The slot is read into a temporary judoka held for this call, not into the career judoka, so
    // drawing the list does not replace the one being played.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka;
    judoka = new GAME_JUDOKA_CONFIGURATION;
    profile->ReadJudokaConfiguration(*judoka, slot_index);
    const bool it_is_empty = judoka->HasDefaultName();
    // Portrait 0 stands for an empty slot, so heads are shifted by one: head 2 shows
    // "portrait_03".
    const INT32 portrait_index = it_is_empty ? 0 : judoka->Head + 1;
    // Dan counts from one: Dan 3 gives index 2 and "belt3d". An empty slot shows the same belt as
    // Dan 1.
    const INT32 belt_index = it_is_empty ? 0 : judoka->Dan - 1;
    // A head or Dan outside the picture tables leaves the picture already on the panel.
    if (portrait_index >= 0 && portrait_index < PORTRAIT_COUNT)
        ShowPicture(
            FindPanel(PRIMITIVE_TEXT(GetSlotControlName("PANEL_SAVE_%d_PORTRAIT", slot_index).c_str())),
            PRIMITIVE_TEXT(GetPortraitName(portrait_index).c_str()));
    if (belt_index >= 0 && belt_index < BELT_COUNT)
        ShowPicture(FindPanel(PRIMITIVE_TEXT(GetSlotControlName("PANEL_SAVE_%d_DAN", slot_index).c_str())),
                    PRIMITIVE_TEXT(GetBeltName(belt_index).c_str()));
    const std::string second_line = GetSlotControlName("TEXT_SAVE_%d_LINE_1", slot_index);
    if (it_is_empty)
        ShowText(*this, GetSlotControlName("TEXT_SAVE_%d_LINE_0", slot_index),
                 foreign_system->GetTranslation(PRIMITIVE_NAME("Empty")));
    else
    {
        ShowText(*this, GetSlotControlName("TEXT_SAVE_%d_LINE_0", slot_index),
                 foreign_system->GetTranslationWithArguments(
                     PRIMITIVE_NAME("Configuration profile string"),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("name"), judoka->Name),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("gold_count"), judoka->GetMedalCount(1)),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("silver_count"), judoka->GetMedalCount(2)),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("bronze_count"), judoka->GetMedalCount(3))));
        ShowText(*this, second_line,
                 foreign_system->GetTranslationWithArguments(
                     PRIMITIVE_NAME("Experience profile string"),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("left"), INT32(judoka->Experience)),
                     FOREIGN_ARGUMENT(PRIMITIVE_TEXT("total"), INT32(judoka->TotalExperience))));
    }
    // Hiding the second line of an empty slot also hides any text left there from an earlier
    // refresh.
    SetControlShown(PRIMITIVE_TEXT(second_line.c_str()), !it_is_empty);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::ShowSelection() const
{
    // Every slot is visited, not just the old and new selection, so the colours come out right
    // whatever was selected before. Controls missing from the layout are skipped.
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
        for (const char *pattern : SLOT_CONTROL_TABLE)
            if (DISPLAY_USER_INTERFACE *user_interface = GetUserInterface())
                if (DISPLAY_CONTROL *control = user_interface->FindControlByName(
                        PRIMITIVE_TEXT(GetSlotControlName(pattern, slot_index).c_str())))
                    control->SetUseNonFocusColor(slot_index != SelectedSlot);
    const GAME_PROFILE *profile = FindProfile();
    // In load mode the start prompt disappears on an unused slot, matching ReadCommands, which
    // refuses to load one. Save mode leaves the prompt as it is.
    if (Mode == MODE_Load && profile != nullptr)
        SetControlShown(PRIMITIVE_TEXT("TEXT_PANEL_START"), !profile->IsSlotUnused(SelectedSlot));
}

// Only shows the question. The State set by the caller decides what Update does with the answer,
// and it changes even when no message can be shown.
void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::Ask(const char *label)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const FOREIGN_SYSTEM *foreign_system = GetForeignSystem();
    if (application != nullptr && foreign_system != nullptr)
        application->ShowMessage(foreign_system->GetTranslation(PRIMITIVE_NAME(label)), LoadingJoypadIndex,
                                 1);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::AskCancel()
{
    State = STATE_CancelAsked;
    Ask(Mode == MODE_Save ? "ConfirmCancelSave" : "ConfirmCancelLoad");
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::RequestReturn()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->RequestPanel(ReturnPanelIndex);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr)
        return;
    switch (State)
    {
    case STATE_Scanning:
        if (application->GetLongOperation() != nullptr)
            return;
        // The slots are redrawn before the result is looked at, so they show what the profile
        // holds even when the scan failed and the cancel question follows.
        RefreshSlots();
        if (application->LastOperationResult != 0)
        {
            AskCancel();
            return;
        }
        SetControlShown(PRIMITIVE_TEXT("TEXT_ROOT"), true);
        ShowLoadSaveText();
        State = STATE_Idle;
        return;
    case STATE_Loaded:
    case STATE_Saving:
    {
        if (application->GetLongOperation() != nullptr)
            return;
        // A load is judged by its own read, a save by the long operation.
        const bool it_succeeded = State == STATE_Loaded ? ItHasLoaded : application->LastOperationResult == 0;
        if (it_succeeded)
        {
            // Redrawn before leaving, so the list reflects the slot just loaded or saved.
            RefreshSlots();
            RequestReturn();
            State = STATE_Idle;
            return;
        }
        // SaveToSlot put the judoka into the profile before the storage write, so a failed write
        // has to reset that slot as well. Declining the cancel question then scans the storage
        // again.
        if (State == STATE_Saving)
            if (GAME_PROFILE *profile = FindProfile())
                profile->ResetSlot(SelectedSlot);
        AskCancel();
        return;
    }
    // There is no waiting here: the first Update in this state takes a message that is not
    // confirmed as declined and starts a new scan.
    case STATE_CancelAsked:
        if (application->IsMessageConfirmed())
        {
            State = STATE_Idle;
            RequestReturn();
        }
        else
            StartStorageScan();
        return;
    case STATE_Idle:
        ReadCommands();
        return;
    // Handles the overwrite answer: confirmed saves, declined goes back to the list with the
    // selection kept. Any other value of State also falls back to idle.
    default:
        if (State == STATE_OverwriteAsked && application->IsMessageConfirmed())
            SaveToSlot();
        else
            State = STATE_Idle;
        return;
    }
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::ReadCommands()
{
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    GAME_JOYPAD *joypad = GetConnectedJoypad(LoadingJoypadIndex);
    if (joypad == nullptr)
        return;
    // The first pad may go back even when another pad drives the screen, but only while the
    // driving pad is connected, since the method has already returned otherwise.
    GAME_JOYPAD *first_joypad = GetConnectedJoypad(0);
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::BACK_BUTTON) ||
        (first_joypad != nullptr && IsButtonJustPressed(*first_joypad, GAME_JOYPAD::BACK_BUTTON)))
    {
        AskCancel();
        return;
    }
    const GAME_PROFILE *profile = FindProfile();
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON) && profile != nullptr)
    {
        // An unused slot is saved to at once, while a used one asks first and is written from
        // Update after the answer. Loading an unused slot only plays the refusal sound.
        const bool it_is_empty = profile->IsSlotUnused(SelectedSlot);
        if (Mode == MODE_Save)
        {
            if (it_is_empty)
                SaveToSlot();
            else
            {
                State = STATE_OverwriteAsked;
                Ask("ConfirmOverwriteProfile");
            }
        }
        else if (it_is_empty)
            PlaySound("invalid_action");
        else
            LoadFromSlot();
        return;
    }
    // The selection stops at both ends. Down is applied before up, so with both pushed slot 2 goes
    // to 3 and back to 2, and the comparison below keeps that silent.
    const INT32 previous_slot = SelectedSlot;
    if (joypad->IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON) && SelectedSlot < SLOT_COUNT - 1)
        ++SelectedSlot;
    if (joypad->IsButtonPushed(GAME_JOYPAD::MENU_UP_BUTTON) && SelectedSlot > 0)
        --SelectedSlot;
    if (SelectedSlot != previous_slot)
    {
        PlaySound("interface_list_box_change");
        ShowSelection();
    }
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::SaveToSlot()
{
    State = STATE_Saving;
    // The profile must hold the judoka before the save operation starts, because that operation is
    // what writes the profile to storage.
    if (GAME_PROFILE *profile = FindProfile())
        profile->SaveCurrentJudoka(SelectedSlot);
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->StartSaveOperation(StorageSlot, LoadingJoypadIndex);
}

void GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::LoadFromSlot()
{
    State = STATE_Loaded;
    // Cleared before anything can return early, so a missing profile or an unusable target counts
    // as a failed load and leads to the cancel question in Update.
    ItHasLoaded = false;
    GAME_PROFILE *profile = FindProfile();
    if (profile == nullptr)
        return;
    // For the career the slot's content is applied to the current judoka. Otherwise the target
    // player is pointed at the selected slot, which needs a target of 0 or 1.
    if (IsForCareer())
    {
        ItHasLoaded = profile->ApplyToConfiguration(SelectedSlot);
        // A loaded career judoka is in use.
        if (ItHasLoaded)
            profile->GetCurrentJudoka().SetCareerTouched(true);
    }
    else if (TargetJudokaSlot == 0 || TargetJudokaSlot == 1)
        ItHasLoaded = profile->SelectPlayerSlot(TargetJudokaSlot, SelectedSlot);
}

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL, "GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL>,
                     "GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL", "QOR_KERNEL", nullptr);
