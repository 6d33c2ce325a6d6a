/*
 * Runs the training menu as two states, told apart by ItIsListFocused: browsing the motions, or
 * choosing between performing and resisting the selected one. Update sends the pad's buttons to
 * UpdateList or UpdateChoice, and SetListFocus makes each change of state. A moved selection goes
 * through KeepSelectionInView to ShowEntry, which rebuilds the still preview and the command;
 * Update replaces the still by the animation later. OnLoaded and OnClosing carry the line and the
 * scroll from one visit to the next through the menu settings.
 */
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_scrolling_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
const RASTER_RGBA_REAL_PIXEL UNDIMMED_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL DIMMED_COLOR(0.5f, 0.5f, 0.5f, 1.0f);

// The texts of the training menu's choice.
const char *const NEXT_TEXT_NAME = "TEXT_PANEL_NEXT";
const char *const PERFORM_TEXT_NAME = "TEXT_PANEL_PERFORM";
const char *const RESIST_TEXT_NAME = "TEXT_PANEL_RESIST";
const char *const PLAY_TEXT_NAME = "TEXT_PANEL_PLAY";

// The menu settings of the screen.
const char *const SELECTED_TECHNIQUE_SETTING = "SelectedTechnique";
const char *const FIRST_VISIBLE_TECHNIQUE_SETTING = "FirstVisibleTechnique";

const GAME_SCROLLING_LIST_PANEL::LIST_TABLE TRAINING_LIST_TABLE = {GAME_COMBAT_TRAINING_TECHNIQUE_COUNT, 57,
                                                                   5, 9};

// The motions that can be resisted, by motion index.
constexpr bool RESISTIBLE_MOTION_TABLE[GAME_COMBAT_TRAINING_TECHNIQUE_COUNT] = {
    false, false, false, false, false, false, true,  true,  false, true,  true, true, true, true, true,
    true,  true,  false, false, true,  true,  true,  true,  false, false, true, true, true, true, true,
    true,  true,  true,  true,  true,  true,  false, false, false, true,  true, true, true, true, true,
    true,  true,  true,  true,  true,  false, true,  true,  true,  true,  true, true, true, true, true,
    true,  false, true,  true,  true,  true,  true,  true,  true,  false, true, false};

// The frame's time step in seconds; 0 without the main clock.
REAL32 GetFrameTimeStep()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f;
}

// Tells whether any of the four menu directions is pushed this frame.
bool IsDirectionPushed(GAME_JOYPAD &joypad)
{
    for (const INT32 button : {GAME_JOYPAD::MENU_LEFT_BUTTON, GAME_JOYPAD::MENU_UP_BUTTON,
                               GAME_JOYPAD::MENU_RIGHT_BUTTON, GAME_JOYPAD::MENU_DOWN_BUTTON})
        if (joypad.IsButtonPushed(button))
            return true;
    return false;
}
} // namespace

GAME_TRAINING_MENU_PANEL::GAME_TRAINING_MENU_PANEL() : GAME_SCROLLING_LIST_PANEL(TRAINING_LIST_TABLE)
{
    SetMenuPanelEntryFileNames(*this, "GAME_TRAINING_MENU_PANEL");
}

GAME_TRAINING_MENU_PANEL::~GAME_TRAINING_MENU_PANEL()
{
    // The body runs before the members are destroyed, so the preview goes while TechniqueArchive
    // still holds its archive mounted.
    PreviewTexture.Reset();
}

bool GAME_TRAINING_MENU_PANEL::CanBeResisted(INT32 motion)
{
    // The range test comes first, as it guards the table read.
    return motion >= 0 && motion < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT && RESISTIBLE_MOTION_TABLE[motion];
}

FOREIGN_TEXT GAME_TRAINING_MENU_PANEL::GetEntryText(INT32 entry) const
{
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(entry);
}

// The entry passed is not needed: KeepSelectionInView calls this with the same sum that
// GetSelectedEntry returns.
void GAME_TRAINING_MENU_PANEL::ShowEntry(INT32)
{
    ShowPreview(false);
    ShowCommand();
}

void GAME_TRAINING_MENU_PANEL::ShowPreview(bool it_is_animated)
{
    // Restarting the time here gives each newly selected motion its full still period, however
    // fast the list is scrolled.
    PreviewTime = 0.0f;
    PreviewTexture.Reset();
    const INT32 motion = GetSelectedEntry();
    if (motion < 0 || motion >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
        return;
    PreviewTexture = MakeTechniqueAnimation(
        GetTechniquePictureBaseName(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(motion)),
        it_is_animated);
    // Set even when no flip-book could be made. Otherwise Update would see a still preview and
    // look for the missing pictures again and again.
    PreviewIsAnimated = it_is_animated;
    ShowTechniqueAnimation(FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME)), PreviewTexture.Get(),
                           LayoutPictureName);
}

void GAME_TRAINING_MENU_PANEL::ShowCommand() const
{
    const INT32 motion = GetSelectedEntry();
    if (motion < 0 || motion >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
        return;
    ShowText(COMMAND_TEXT_NAME,
             GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetCommandText(motion, ResistIsChosen));
}

void GAME_TRAINING_MENU_PANEL::ShowChoice() const
{
    // The text that is not chosen is drawn in its NonFocusColor, so exactly one of the two uses it
    // at a time.
    if (DISPLAY_CONTROL *perform = FindTextBox(PRIMITIVE_TEXT(PERFORM_TEXT_NAME)))
        perform->SetUseNonFocusColor(ResistIsChosen);
    if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
        resist->SetUseNonFocusColor(!ResistIsChosen);
}

void GAME_TRAINING_MENU_PANEL::SetListFocus(bool it_has_focus)
{
    ItIsListFocused = it_has_focus;
    if (DISPLAY_LIST_BOX *list = FindList())
    {
        // The line is selected first, so that the list box has the right one before the -1 below
        // takes the selection away. The same pair of calls is used in OnControlMessage.
        list->SetSelectionIndex(SelectedLineIndex);
        list->SetFontColor(it_has_focus ? UNDIMMED_COLOR : DIMMED_COLOR);
        // The line keeps its selection colour but no longer blinks.
        if (!it_has_focus)
            list->SetSelectionIndex(-1);
    }
    // The "next" text belongs to the list; perform, resist and play belong to the choice, so the
    // two groups are never shown together.
    SetControlShown(PRIMITIVE_TEXT(NEXT_TEXT_NAME), it_has_focus);
    for (const char *name : {PERFORM_TEXT_NAME, RESIST_TEXT_NAME, PLAY_TEXT_NAME})
        SetControlShown(PRIMITIVE_TEXT(name), !it_has_focus);
    if (!it_has_focus)
    {
        // The choice opens on performing, which every motion allows. This must precede ShowChoice
        // and the final ShowCommand, as both read the flag.
        ResistIsChosen = false;
        ShowChoice();
        // The resist text is not the chosen one here, so its NonFocusColor shows: full white when
        // the motion can be resisted, half grey when it cannot.
        if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
            resist->NonFocusColor = CanBeResisted(GetSelectedEntry()) ? UNDIMMED_COLOR : DIMMED_COLOR;
    }
    ShowCommand();
}

void GAME_TRAINING_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    for (const char *name : {PERFORM_TEXT_NAME, RESIST_TEXT_NAME})
        if (DISPLAY_CONTROL *text_box = FindTextBox(PRIMITIVE_TEXT(name)))
            text_box->NonFocusColor = UNDIMMED_COLOR;
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    // The layout's picture name must be read before KeepSelectionInView below, which builds the
    // first preview and falls back on this name when the motion has no pictures.
    if (const DISPLAY_PANEL *picture = FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME)))
        LayoutPictureName = picture->TextureName;
    FillList();
    KeepSelectionInView();
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
    // Comes last, since it selects the kept line again, shows the list's texts and writes the
    // command for the selected motion.
    SetListFocus(true);
}

void GAME_TRAINING_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    // The test precedes the addition, so the animation starts on the first update after the time
    // has passed 0.5 seconds. Without a main clock the step is 0 and the still remains.
    if (PreviewTime > STILL_PREVIEW_DURATION && !PreviewIsAnimated)
        ShowPreview(true);
    PreviewTime += GetFrameTimeStep();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    // The state is read once per update, so the validate press that opens the choice does not also
    // start the practice in the same frame.
    if (ItIsListFocused)
        UpdateList(*joypad);
    else
        UpdateChoice(*joypad);
}

void GAME_TRAINING_MENU_PANEL::UpdateList(GAME_JOYPAD &joypad)
{
    if (joypad.GetValidateButton()->IsJustPressed())
    {
        SetListFocus(false);
        PlaySound("interface_validate");
    }
    if (joypad.GetBackButton()->IsJustPressed())
    {
        // OnClosing reads this flag, so it is set before the other panel is requested.
        BackRequested = true;
        RequestPanel(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX, "interface_back");
    }
}

void GAME_TRAINING_MENU_PANEL::UpdateChoice(GAME_JOYPAD &joypad)
{
    // There are only two choices, so any direction simply switches to the other. A motion that
    // cannot be resisted ignores the directions and stays on performing.
    if (CanBeResisted(GetSelectedEntry()) && IsDirectionPushed(joypad))
    {
        ResistIsChosen = !ResistIsChosen;
        ShowChoice();
        ShowCommand();
    }
    if (joypad.GetValidateButton()->IsJustPressed())
    {
        // The counted reference holds the new sequence while it is configured and handed over. A
        // direction pushed in the same frame has already been applied, so the kind, 3 or 4,
        // matches the choice shown.
        const COUNTED_REF_TO_<GAME_TUTORIAL> practice(new GAME_TUTORIAL);
        practice->Configure(ResistIsChosen ? RESIST_PRACTICE_KIND : PERFORM_PRACTICE_KIND,
                            GetSelectedEntry());
        StartCombatSequence(practice.Get());
    }
    else if (joypad.GetBackButton()->IsJustPressed())
    {
        PlaySound("interface_back");
        SetListFocus(true);
    }
}

void GAME_TRAINING_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(SELECTED_TECHNIQUE_SETTING);
    FirstVisibleEntry = GetSetting(FIRST_VISIBLE_TECHNIQUE_SETTING);
}

void GAME_TRAINING_MENU_PANEL::OnClosing()
{
    // Going back to the tutorial menu leaves all three settings as they were; other ways of
    // closing, such as starting a practice, record where to return.
    if (BackRequested)
        return;
    SetSetting(SELECTED_TECHNIQUE_SETTING, SelectedLineIndex);
    SetSetting(FIRST_VISIBLE_TECHNIQUE_SETTING, FirstVisibleEntry);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

void GAME_TRAINING_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                INT32 second)
{
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    // The list box still reports moves while the choice has the focus. SelectedLineIndex is left
    // as it is and the list box is put back to it, so the motion being chosen for cannot change.
    if (!ItIsListFocused)
    {
        if (DISPLAY_LIST_BOX *list = FindList())
        {
            list->SetSelectionIndex(SelectedLineIndex);
            list->SetSelectionIndex(-1);
        }
        return;
    }
    SelectedLineIndex = second;
    if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
        resist->SetUseNonFocusColor(!CanBeResisted(GetSelectedEntry()));
    KeepSelectionInView();
}

META_DEFINE_NAMED_CLASS(GAME_TRAINING_MENU_PANEL, "GAME_TRAINING_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_TRAINING_MENU_PANEL>, "GAME_TRAINING_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
