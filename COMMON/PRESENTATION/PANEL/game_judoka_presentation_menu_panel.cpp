/*
 * Runs the career entrance screen from one profile judoka, found anew at each use. Load and
 * RefreshPresentation show either a selectable model or the named judoka, according to
 * IsJudokaFresh. Update first settles a question that has closed, then hands player one's pad to
 * ReadCommands, which changes the model, requests another screen or calls Ask. Ask only records
 * the question; AnswerPendingQuestion acts on it in a later frame. The selected model passes
 * between visits through the "CareerSelectedJudoka" setting, read in OnLoaded and written in
 * OnClosing, unless LeaveToMainMenu has set BackRequested.
 */
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
const char *const GLOW_NAME = "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW";
const char *const FRAME_NAME = "PANEL_PORTRAIT_PLAYER_SELECTED";

// The translation of the label with the one argument.
FOREIGN_TEXT Translate(const char *label, const FOREIGN_ARGUMENT &argument)
{
    // Without a translation system the result is an empty text, which ShowLiteral then writes like
    // any other, so the text box goes blank instead of keeping its former words.
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    return foreign_system != nullptr
               ? foreign_system->GetTranslationWithArgument(PRIMITIVE_NAME(label), argument)
               : FOREIGN_TEXT();
}

// Shows the text in the text box of the name, its label dropped; nothing when absent.
void ShowLiteral(const GAME_PANEL &panel, const char *text_name, const FOREIGN_TEXT &text)
{
    if (DISPLAY_TEXT_BOX *text_box = panel.FindTextBox(PRIMITIVE_TEXT(text_name)))
    {
        text_box->TextLabel = PRIMITIVE_NAME();
        text_box->SetText(text);
    }
}

// Does nothing on a panel without a menu sequence, so callers need no test of their own.
// RequestScreen follows the same rule.
void SetSetting(const GAME_PANEL &panel, const char *name, INT32 value)
{
    if (GAME_MENU_SEQUENCE *menu_sequence = panel.GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(name), value);
}

void RequestScreen(const GAME_PANEL &panel, INT32 panel_index)
{
    if (GAME_MENU_SEQUENCE *menu_sequence = panel.GetMenuSequence())
        menu_sequence->RequestPanel(panel_index);
}
} // namespace

GAME_JUDOKA_PRESENTATION_MENU_PANEL::GAME_JUDOKA_PRESENTATION_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_JUDOKA_PRESENTATION_MENU_PANEL");
}

PRIMITIVE_TEXT GAME_JUDOKA_PRESENTATION_MENU_PANEL::GetModelPictureName(INT32 model_index)
{
    // Models count from 0 and pictures from 1, so model 0 gives "select01" and model 7 gives
    // "select08". The buffer has room for any INT32 value.
    char name[32];
    std::snprintf(name, sizeof(name), "select%02d", int(model_index + 1));
    return PRIMITIVE_TEXT(name);
}

// The pointer leads into the profile itself, so a change made through it changes the current
// judoka directly. The profile keeps ownership.
GAME_JUDOKA_CONFIGURATION *GAME_JUDOKA_PRESENTATION_MENU_PANEL::FindCareerJudoka()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetProfile().GetCurrentJudoka() : nullptr;
}

// A missing judoka counts as fresh. RefreshPresentation relies on this: its branch for a named
// judoka uses the pointer without a null test.
bool GAME_JUDOKA_PRESENTATION_MENU_PANEL::IsJudokaFresh()
{
    const GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka();
    return judoka == nullptr || judoka->HasDefaultName();
}

// A separate test from freshness: it reads the touched mark, not the name. A missing judoka counts
// as not in use, so no confirmation is asked for it.
bool GAME_JUDOKA_PRESENTATION_MENU_PANEL::IsJudokaInUse()
{
    const GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka();
    return judoka != nullptr && judoka->IsCareerTouched();
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    for (INT32 model_index = 1; model_index <= MODEL_COUNT; ++model_index)
        if (DISPLAY_CONTROL *portrait = FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), model_index))
            portrait->ItIsVisible = false;
    Glow = GAME_PLAYER_PANEL::GLOW{0.2f, 1.0f, 0.0f, 0.65f};
    UsesSecondJoypad = false;
    // The glow is shown first and hidden again below for a named judoka. BlinkGlow leaves a hidden
    // glow alone, so visibility alone decides whether it blinks.
    SetControlShown(PRIMITIVE_TEXT(GLOW_NAME), true);
    RefreshPresentation();
    if (!IsJudokaFresh())
        SetControlShown(PRIMITIVE_TEXT(GLOW_NAME), false);
    SetSetting(*this, "EnableSaveCareer", 1);
}

// Rewrites the whole screen from the current judoka, so it must run after each change of
// SelectedModel or reset of the judoka. The texts of a fresh and of a named judoka exclude each
// other, and both sets are switched on each call.
void GAME_JUDOKA_PRESENTATION_MENU_PANEL::RefreshPresentation()
{
    const GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka();
    const bool it_is_fresh = IsJudokaFresh();
    ShowTextLabel(PRIMITIVE_TEXT("TEXT_PANEL_START"),
                  PRIMITIVE_NAME(it_is_fresh ? "ButtonCreate" : "ButtonContinue"));
    for (const char *name : {"TEXT_PANEL_NEW", "TEXT_DAN", "TEXT_EXPERIENCE", "TEXT_TOTAL_EXPERIENCE"})
        SetControlShown(PRIMITIVE_TEXT(name), !it_is_fresh);
    if (it_is_fresh)
    {
        // The value may come from a setting or from an earlier judoka's head, so one outside 0 to
        // 7 falls back to model 0: -1 and 8 both become 0, while 7 stays.
        SelectedModel = SelectedModel < 0 || SelectedModel >= MODEL_COUNT ? 0 : SelectedModel;
        ShowLiteral(*this, "TEXT_NAME",
                    Translate("Name:xxx", FOREIGN_ARGUMENT(PRIMITIVE_TEXT("name"),
                                                           GetPredefinedJudokaName(SelectedModel))));
        char label[32];
        // The description labels count from 0, unlike the pictures and portraits: model 2 uses
        // "PROFILE_2" but the picture "select03" and portrait number 3.
        std::snprintf(label, sizeof(label), "PROFILE_%d", int(SelectedModel));
        ShowTextLabel(PRIMITIVE_TEXT("TEXT_JUDOKA_PROFILE_DESCRIPTION"), PRIMITIVE_NAME(label));
    }
    else
    {
        // The judoka is not null here, because a null one counts as fresh. His head becomes the
        // selected model, so the portrait frame, the picture and the stored setting all follow
        // him.
        SelectedModel = judoka->Head;
        ShowLiteral(*this, "TEXT_NAME",
                    Translate("Name:xxx", FOREIGN_ARGUMENT(PRIMITIVE_TEXT("name"), judoka->Name)));
        ShowLiteral(*this, "TEXT_DAN",
                    Translate("Dan:xxx", FOREIGN_ARGUMENT(PRIMITIVE_TEXT("dan"), INT32(judoka->Dan))));
        ShowLiteral(*this, "TEXT_EXPERIENCE",
                    Translate("Experience:xxx",
                              FOREIGN_ARGUMENT(PRIMITIVE_TEXT("experience"), INT32(judoka->Experience))));
        ShowLiteral(*this, "TEXT_TOTAL_EXPERIENCE",
                    Translate("TotalExperience:xxx", FOREIGN_ARGUMENT(PRIMITIVE_TEXT("experience"),
                                                                      INT32(judoka->TotalExperience))));
    }
    SetControlShown(PRIMITIVE_TEXT("TEXT_JUDOKA_PROFILE_DESCRIPTION"), it_is_fresh);

    // The frame and the glow on the portrait, grown on every side.
    if (const DISPLAY_CONTROL *portrait =
            FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), SelectedModel + 1))
    {
        // The portraits were hidden in Load, but their rectangles still place the frame. When no
        // portrait has this number, the frame and glow keep their former place.
        MATH_VECTOR_2 top_left, bottom_right;
        portrait->GetLocalPixelRectangle(top_left, bottom_right);
        for (const char *name : {FRAME_NAME, GLOW_NAME})
            if (DISPLAY_PANEL *frame = FindPanel(PRIMITIVE_TEXT(name)))
            {
                // With a margin of 13, a portrait from X 100 to 164 gets a frame from 87 to 177,
                // and Y grows in the same way.
                frame->SetScreenRectangle(
                    MATH_VECTOR_2(top_left.X - FRAME_MARGIN, top_left.Y - FRAME_MARGIN),
                    MATH_VECTOR_2(bottom_right.X + FRAME_MARGIN, bottom_right.Y + FRAME_MARGIN));
                frame->UpdateLayout();
            }
    }
    ShowPicture(FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER")), GetModelPictureName(SelectedModel));
    // Each change of model can leave the former picture without a user, so the pool is asked to
    // drop unused textures once the new picture is set.
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::GetInstance()->RemoveUnused();
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    // Load already set this to 1. It is put back here if it has been removed while the screen is
    // up, but a value that is present is left as it is, even when it is not 1.
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        if (!menu_sequence->HasSetting(PRIMITIVE_NAME("EnableSaveCareer")))
            menu_sequence->SetSetting(PRIMITIVE_NAME("EnableSaveCareer"), 1);
    // A question up over the screen holds its input; its answer is read once it has closed.
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    if (PendingQuestion != QUESTION_None)
    {
        // Copied first, because AnswerPendingQuestion clears the member before it returns.
        const INT32 question = PendingQuestion;
        AnswerPendingQuestion();
        // After a confirmed quit the main menu is already requested, so the pad is not read in
        // this frame, where a button could request another screen. A refused quit goes on to the
        // commands.
        if (question == QUESTION_Quit && BackRequested)
            return;
    }
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    // Without a pad for player one the glow still blinks, but no command can be read.
    if (input == nullptr || !input->HasPlayerJoypad(0))
    {
        BlinkGlow();
        return;
    }
    ReadCommands(*input->GetPlayerJoypad(0));
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::AnswerPendingQuestion()
{
    const GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const INT32 question = PendingQuestion;
    // Cleared before the answer is looked at, so a refusal also ends the question and it is not
    // answered again in the next frame.
    PendingQuestion = QUESTION_None;
    if (application == nullptr || !application->IsMessageConfirmed())
        return;
    if (question == QUESTION_NewJudoka)
        StartNewJudoka();
    else if (question == QUESTION_Load)
        OpenCareerLoad();
    else if (question == QUESTION_Quit)
        LeaveToMainMenu();
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::ReadCommands(GAME_JOYPAD &joypad)
{
    const bool it_is_fresh = IsJudokaFresh();
    const bool it_is_in_use = IsJudokaInUse();
    // Left wins when both directions are pushed. The step is -1, 0 or 1.
    const INT32 step = joypad.IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON)    ? -1
                       : joypad.IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON) ? 1
                                                                               : 0;
    if (it_is_fresh && step != 0)
    {
        // Adding MODEL_COUNT keeps the sum from going negative, so the choice wraps both ways:
        // from 0 a step left gives (0 - 1 + 8) % 8 = 7, and from 7 a step right gives 16 % 8 = 0.
        SelectedModel = (SelectedModel + step + MODEL_COUNT) % MODEL_COUNT;
        PlaySound("interface_character_selection");
        RefreshPresentation();
    }
    else if (!it_is_fresh && (step != 0 || joypad.IsButtonPushed(GAME_JOYPAD::MENU_UP_BUTTON) ||
                              joypad.IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON)))
        PlaySound("invalid_action");

    // At most one of these buttons acts in a frame, in the order back, validate, MenuY, MenuX. The
    // glow advances only in a frame where none of them was just pressed.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::BACK_BUTTON))
    {
        if (!it_is_in_use)
        {
            LeaveToMainMenu();
            PlaySound("interface_back");
        }
        else
            Ask(QUESTION_Quit, "ConfirmQuitProfile");
    }
    else if (IsButtonJustPressed(joypad, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        // Stored for both cases before the next screen is requested. For a named judoka the value
        // is his head, taken over in RefreshPresentation.
        SetSetting(*this, "CareerSelectedJudoka", SelectedModel);
        if (it_is_fresh)
        {
            // A new career starts with its championship choice and position at 0, so nothing
            // chosen for an earlier judoka carries over.
            SetSetting(*this, "CareerSelectedChampionship", 0);
            SetSetting(*this, "CareerSelectedChampionshipPosition", 0);
            if (GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka())
            {
                judoka->InitializeFromCareerProfile(SelectedModel);
                // Marked as touched before the name is entered, so from here on back, MenuY and
                // MenuX ask for confirmation even if the player returns without giving a name.
                judoka->SetCareerTouched(true);
            }
            RequestScreen(*this, GAME_JUDOKA_NAME_MENU_PANEL::PANEL_INDEX);
        }
        else
            RequestScreen(*this, GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX);
        PlaySound("interface_validate");
    }
    else if (IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_Y_BUTTON))
    {
        // A judoka not in use has nothing to confirm, so he is replaced at once. Otherwise
        // StartNewJudoka waits for a yes in AnswerPendingQuestion.
        if (!it_is_in_use)
            StartNewJudoka();
        else
            Ask(QUESTION_NewJudoka, "ConfirmNewProfile");
    }
    else if (IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_X_BUTTON))
    {
        if (!it_is_in_use)
        {
            OpenCareerLoad();
            PlaySound("interface_validate");
        }
        else
            Ask(QUESTION_Load, "ConfirmLoadProfile");
    }
    else
        BlinkGlow();
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::Ask(QUESTION question, const char *label)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    if (application == nullptr || foreign_system == nullptr)
        return;
    // Recorded only when the message can be shown. Were it set without one, Update would take the
    // application's current message state for the answer to this question.
    PendingQuestion = question;
    application->ShowMessage(foreign_system->GetTranslation(PRIMITIVE_NAME(label)), 0, 1);
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::LeaveToMainMenu()
{
    // Tells OnClosing not to store the selected model, and lets Update skip the pad after a
    // confirmed quit.
    BackRequested = true;
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->GetProfile().ResetCurrentJudoka();
    RequestScreen(*this, GAME_MAIN_MENU_PANEL::PANEL_INDEX);
}

// The reset comes before the refresh, which chooses its texts by testing the judoka again. The
// glow is shown because Load hides it for a named judoka. SelectedModel is kept, so the choice
// starts at the model last shown when it is in range.
void GAME_JUDOKA_PRESENTATION_MENU_PANEL::StartNewJudoka()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->GetProfile().ResetCurrentJudoka();
    SetControlShown(PRIMITIVE_TEXT(GLOW_NAME), true);
    RefreshPresentation();
}

// The settings are the only way the request's details reach the next screen, so they are written
// before it is requested. They name this panel as the one to return to, player and joypad 0, and
// no memory slot chosen yet.
void GAME_JUDOKA_PRESENTATION_MENU_PANEL::OpenCareerLoad()
{
    SetSetting(*this, "ManageProfileReturnPanelIndex", PANEL_INDEX);
    SetSetting(*this, "ManageProfileMode", 0);
    SetSetting(*this, "LoadingPlayerIndex", 0);
    SetSetting(*this, "LoadingMemorySlotIndex", GAME_MENU_SEQUENCE::NO_SETTING);
    SetSetting(*this, "LoadingJoypadIndex", 0);
    RequestScreen(*this, GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::BlinkGlow()
{
    DISPLAY_PANEL *glow_panel = FindPanel(PRIMITIVE_TEXT(GLOW_NAME));
    if (glow_panel == nullptr || !glow_panel->ItIsVisible)
        return;
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Without a frame clock the glow advances by zero seconds.
    Glow.Advance(clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f);
    // The two ends may stand in either order, while std::clamp needs the lower bound first, so
    // they are sorted before the alpha is limited to them.
    const REAL32 low = std::min(Glow.GlowFrom, Glow.GlowTo), high = std::max(Glow.GlowFrom, Glow.GlowTo);
    glow_panel->SetColor(1.0f, 1.0f, 1.0f, std::clamp(Glow.GetValue(), low, high));
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::OnLoaded()
{
    // Model 0 is taken when the setting has never been stored. The value is not checked here;
    // RefreshPresentation brings it into range for a fresh judoka.
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        SelectedModel = menu_sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedJudoka"), 0);
}

void GAME_JUDOKA_PRESENTATION_MENU_PANEL::OnClosing()
{
    if (!BackRequested)
        SetSetting(*this, "CareerSelectedJudoka", SelectedModel);
}

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_PRESENTATION_MENU_PANEL, "GAME_JUDOKA_PRESENTATION_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JUDOKA_PRESENTATION_MENU_PANEL>,
                     "GAME_JUDOKA_PRESENTATION_MENU_PANEL", "QOR_KERNEL", nullptr);
