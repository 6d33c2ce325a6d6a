// The career entered from the main menu on the keyboard, over the run folder's data: a model
// judoka chosen, named on the letter grid, saved into a slot and loaded back from the storage,
// and the career left through the quit question.

#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Slot 0 as saved, to compare with what the storage gives back.
std::vector<UINT8> SavedSlot;

// The cast gives null when another panel is current, so the checks below also use this as the test
// of which screen is open.
GAME_JUDOKA_PRESENTATION_MENU_PANEL *GetPresentation(GAME_APPLICATION &application)
{
    return dynamic_cast<GAME_JUDOKA_PRESENTATION_MENU_PANEL *>(
        application.GetMenuSequence()->GetCurrentPanel());
}

GAME_JUDOKA_NAME_MENU_PANEL *GetNameEntry(GAME_APPLICATION &application)
{
    // Null unless the letter grid is the current panel, which is how the walk tells that the name
    // entry has opened or closed.
    return dynamic_cast<GAME_JUDOKA_NAME_MENU_PANEL *>(application.GetMenuSequence()->GetCurrentPanel());
}

INT32 GetSetting(GAME_APPLICATION &application, const char *name)
{
    // The -1 passed along matches none of the values the checks expect (0 or 1), so a setting that
    // reads -1 fails its check.
    return application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME(name), -1);
}

std::u16string ToU16(const FOREIGN_TEXT &text)
{
    // The length comes from the item count and not from a terminator, so a single extra item would
    // break the equality with u"A" or u"A-". The cast relies on the text's items being 16 bits
    // wide.
    return std::u16string(reinterpret_cast<const char16_t *>(text.GetItemArray()),
                          size_t(text.GetItemCount()));
}

// The label a text box of the current screen shows.
std::string GetLabel(GAME_APPLICATION &application, const char *name)
{
    // This needs a current panel, so the checks test GetPresentation for null first and rely on &&
    // to stop before the call.
    const DISPLAY_TEXT_BOX *text_box =
        application.GetMenuSequence()->GetCurrentPanel()->FindTextBox(PRIMITIVE_TEXT(name));
    // A box that isn't found gives "(none)", which equals no expected label, so the check fails
    // instead of reading through null. What is compared is the label's name, such as ButtonCreate,
    // not its translation.
    return text_box != nullptr ? text_box->TextLabel.GetNameCharacters() : "(none)";
}

// Refers to the profile's own current judoka rather than a copy, so a check sees what the last
// key, save, reset or load left there.
const GAME_JUDOKA_CONFIGURATION &GetCareerJudoka(GAME_APPLICATION &application)
{
    return application.GetProfile().GetCurrentJudoka();
}

GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL *GetSaveSlots(GAME_APPLICATION &application)
{
    return dynamic_cast<GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL *>(
        application.GetMenuSequence()->GetCurrentPanel());
}

// The save slots opened as the career's screens open them to save, back to the presentation.
void OpenSaveSlotsToSave(GAME_APPLICATION &application)
{
    GAME_MENU_SEQUENCE &sequence = *application.GetMenuSequence();
    // The settings are written before the panel is requested, so they are in place whenever it
    // reads them. The same panel class serves saving and loading, and the mode tells the two
    // visits apart.
    sequence.SetSetting(PRIMITIVE_NAME("ManageProfileMode"),
                        GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Save);
    // The walk depends on this return index: after the save is answered, it expects the
    // presentation to be the current panel again.
    sequence.SetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"),
                        GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    // No slot is named here, yet the walk then expects slot 0 to be selected, which
    // AreSaveSlotsIdle checks before validate is pressed.
    sequence.SetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"), GAME_MENU_SEQUENCE::NO_SETTING);
    sequence.SetSetting(PRIMITIVE_NAME("LoadingPlayerIndex"), 0);
    sequence.SetSetting(PRIMITIVE_NAME("LoadingJoypadIndex"), 0);
    sequence.RequestPanel(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
}

// The save slots idle in the mode, on slot 0.
bool AreSaveSlotsIdle(GAME_APPLICATION &application, INT32 mode)
{
    const auto *slots = GetSaveSlots(application);
    // The null test comes first because the panel is only requested a few rows earlier. Requiring
    // the idle state keeps the next validate from being sent while the panel is still busy.
    return slots != nullptr && slots->GetMode() == mode && slots->GetSelectedSlot() == 0 &&
           slots->GetState() == GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::STATE_Idle;
}

// A row holds a label, a key to press (0 for none), a check of the result and a callback. A null
// check accepts whatever the key did, and the callback runs after its check, as the row that
// clears the memory needs. Rows build on the state left by those before them: cursor, selection
// and judoka carry over, so a row inserted or removed shifts what later keys act on.
const MENU_ACTION CAREER_ACTION_TABLE[] = {
    {"the main menu", 0, [](GAME_APPLICATION &application) { return GetMainMenu(application) != nullptr; },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the career", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetMainMenu(application)->GetSelectionIndex() == 2; },
     nullptr},
    {"validate opens the presentation on a fresh judoka and model 0", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *presentation = GetPresentation(application);
         // ButtonCreate goes with a judoka that still has its default name; once it is named, the
         // same box is expected to read ButtonContinue.
         return presentation != nullptr && presentation->GetSelectedModel() == 0 &&
                GetCareerJudoka(application).HasDefaultName() &&
                GetLabel(application, "TEXT_PANEL_START") == "ButtonCreate" &&
                GetSetting(application, "EnableSaveCareer") == 1;
     },
     nullptr},
    {"left wraps to model 7", LEFT_KEY,
     [](GAME_APPLICATION &application) { return GetPresentation(application)->GetSelectedModel() == 7; },
     nullptr},
    {"right back to model 0", RIGHT_KEY, nullptr, nullptr},
    {"right to model 1", RIGHT_KEY,
     [](GAME_APPLICATION &application) { return GetPresentation(application)->GetSelectedModel() == 1; },
     nullptr},
    {"validate makes the judoka from model 1 and opens the name entry", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         const GAME_JUDOKA_CONFIGURATION &judoka = GetCareerJudoka(application);
         // Choosing the model already marks the career as touched, while the name stays the
         // default until the entry is accepted. Head follows the model chosen, here 1.
         return GetNameEntry(application) != nullptr && judoka.Head == 1 && judoka.IsCareerTouched() &&
                judoka.HasDefaultName() && GetSetting(application, "CareerSelectedJudoka") == 1 &&
                GetSetting(application, "CareerSelectedChampionship") == 0 &&
                GetSetting(application, "CareerSelectedChampionshipPosition") == 0;
     },
     nullptr},
    {"validate types A", RETURN_KEY,
     [](GAME_APPLICATION &application) { return ToU16(GetNameEntry(application)->GetEnteredName()) == u"A"; },
     nullptr},
    {"left wraps to column 7", LEFT_KEY, nullptr, nullptr},
    {"up wraps to row 3", UP_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *entry = GetNameEntry(application);
         // Both wraps are checked at once. From the cell that typed A, left goes from column 0 to
         // 7 and up from row 0 to 3, so the grid is 8 columns by 4 rows, and the next row types
         // its last cell, "-".
         return entry->GetCursorColumn() == 7 && entry->GetCursorRow() == 3;
     },
     nullptr},
    {"validate types -", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return ToU16(GetNameEntry(application)->GetEnteredName()) == u"A-"; },
     nullptr},
    {"MenuX accepts: the name is stored and the championship selection opens", HOME_KEY,
     [](GAME_APPLICATION &application)
     {
         // The typed name reaches the judoka by this point, and naming must leave the model's Head
         // at 1.
         return dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(
                    application.GetMenuSequence()->GetCurrentPanel()) != nullptr &&
                ToU16(GetCareerJudoka(application).Name) == u"A-" && GetCareerJudoka(application).Head == 1;
     },
     nullptr},
    {"back from it returns to the presentation of the named judoka", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *presentation = GetPresentation(application);
         return presentation != nullptr && presentation->GetSelectedModel() == 1 &&
                GetLabel(application, "TEXT_PANEL_START") == "ButtonContinue" &&
                ToU16(GetCareerJudoka(application).Name) == u"A-";
     },
     nullptr},
    {"back asks to quit the career", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         // The question is asked over the presentation, which stays the current panel while it is
         // pending.
         return GetPresentation(application)->GetPendingQuestion() ==
                GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_Quit;
     },
     nullptr},
    {"no keeps the screen and the judoka", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *presentation = GetPresentation(application);
         // Validate alone answers no, because the question opens on that choice; the later rows
         // press left first to reach yes. A pending question of 0 means none is left.
         return presentation != nullptr && presentation->GetPendingQuestion() == 0 &&
                ToU16(GetCareerJudoka(application).Name) == u"A-";
     },
     nullptr},
    {"the save slots opened to save", 0, nullptr, &OpenSaveSlotsToSave},
    {"wait", 0, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"the storage scanned, slot 0 selected", 0,
     [](GAME_APPLICATION &application)
     { return AreSaveSlotsIdle(application, GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Save); },
     nullptr},
    {"validate saves into the empty slot 0", RETURN_KEY, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"the save's success is shown", 0,
     [](GAME_APPLICATION &application)
     { return application.GetLongOperation() != nullptr && application.GetMessagePanel().IsShown(); },
     nullptr},
    {"validate answers it and the slots return", RETURN_KEY, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"the judoka is in slot 0, no longer changed since its save", 0,
     [](GAME_APPLICATION &application)
     {
         // Saving clears the touched mark that choosing the model had set.
         return GetPresentation(application) != nullptr && !application.GetProfile().IsSlotUnused(0) &&
                !GetCareerJudoka(application).IsCareerTouched();
     },
     [](GAME_APPLICATION &application)
     {
         // A new start: nothing of the judoka is left in memory.
         const UINT8 *data = application.GetProfile().GetSlotData(0);
         // The bytes are copied out before the reset, because data only points at the slot and the
         // later comparison needs its contents as saved.
         SavedSlot.assign(data, data + GAME_PROFILE::SLOT_DATA_BYTE_COUNT);
         // Both the slots and the current judoka are cleared, so a later match can come only from
         // the storage and not from leftovers in memory.
         application.GetProfile().ResetAllSlots();
         application.GetProfile().ResetCurrentJudoka();
         // The judoka was changed without the screen's own keys, so the presentation is told to
         // refresh.
         if (auto *presentation = GetPresentation(application))
             presentation->RefreshPresentation();
     }},
    {"MenuX opens the save slots to load", HOME_KEY, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"the storage scanned again", 0,
     [](GAME_APPLICATION &application)
     {
         // Slot 0 was emptied in memory, so finding it used again shows that the scan read it back
         // from the storage.
         return AreSaveSlotsIdle(application, GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Load) &&
                !application.GetProfile().IsSlotUnused(0);
     },
     nullptr},
    {"validate loads slot 0 into the career", RETURN_KEY, nullptr, nullptr},
    {"wait", 0, nullptr, nullptr},
    {"the saved judoka is back", 0,
     [](GAME_APPLICATION &application)
     {
         const GAME_JUDOKA_CONFIGURATION &judoka = GetCareerJudoka(application);
         const UINT8 *data = application.GetProfile().GetSlotData(0);
         // The load is checked twice over: by the judoka's fields, and by comparing slot 0 byte
         // for byte with the copy taken after the save. The touched mark is expected to be set
         // here, although it was clear just after saving.
         return GetPresentation(application) != nullptr && ToU16(judoka.Name) == u"A-" && judoka.Head == 1 &&
                std::vector<UINT8>(data, data + GAME_PROFILE::SLOT_DATA_BYTE_COUNT) == SavedSlot &&
                judoka.IsCareerTouched() && GetLabel(application, "TEXT_PANEL_START") == "ButtonContinue";
     },
     nullptr},
    {"back asks again", ESCAPE_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes resets the judoka and returns to the main menu", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         // Leaving resets the judoka but not the settings: CareerSelectedJudoka still reads 1, the
         // model chosen earlier.
         return GetMainMenu(application) != nullptr && GetCareerJudoka(application).HasDefaultName() &&
                !GetCareerJudoka(application).IsCareerTouched() &&
                GetSetting(application, "CareerSelectedJudoka") == 1;
     },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to quit", DOWN_KEY, nullptr, nullptr},
    {"validate on quit", RETURN_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};
} // namespace

TEST(GameCareerEntranceWalk, AModelJudokaIsNamedAndTheCareerLeftThroughTheQuitQuestion)
{
    // In this style the child process runs the test program again from its start, so the
    // application begins in a fresh process. SavedSlot is filled and compared in that child.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The walk must end the process with code 0, and its error output must end with this count.
    // The table has 42 rows, but 41 are expected because the last key is the one that quits.
    // Adding or removing a row means changing both numbers.
    EXPECT_EXIT(PlayMenuActions(CAREER_ACTION_TABLE, INT32(std::size(CAREER_ACTION_TABLE)), 600),
                testing::ExitedWithCode(0), "result 0, 41 of 42 actions\n$");
}
