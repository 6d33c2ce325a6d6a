/*
 * Gives the judoka selection screens their common portrait board. Load fills the pictures and
 * starts the two glows, and Update advances the glows through the virtual AnimateGlows, where a
 * screen can add its own drawing. The other methods turn a judoka index into a name, a statistics
 * text, a profile slot or a marker position. They share one numbering, 0 to 11, which is shifted
 * down by 1 for the built-in tables and by 10 for the profile slots.
 */
#include "COMMON/PRESENTATION/PANEL/game_player_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <string>
#include <utility>

namespace
{
// The built-in judokas of the board, 1 to 9.
constexpr INT32 BUILT_IN_JUDOKA_COUNT = 9;
// The marks template's groups: six characteristics, four marks and two separators each.
constexpr INT32 MARK_GROUP_LENGTH = 6;
constexpr INT32 MARKS_PER_GROUP = 4;
// The last group needs no separators after it: with six characteristics this is 5 * 6 + 4 = 34
// characters, not 36.
constexpr INT32 MARKS_TEMPLATE_LENGTH =
    (GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1) * MARK_GROUP_LENGTH + MARKS_PER_GROUP;

FOREIGN_TEXT Translate(const char *label)
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // Without a foreign system the result is an empty text, so callers need no check of their own.
    return foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT();
}

// The portrait picture of a board index: "portrait_00b" for the random judoka, else
// "portrait_0<index>_b".
std::string GetPortraitPictureName(INT32 judoka_index)
{
    // The "0" is a fixed part of the name, so this suits single-digit indices only: 9 gives
    // "portrait_09_b". Index 0 has no underscore before its "b".
    return judoka_index == 0 ? "portrait_00b" : "portrait_0" + std::to_string(judoka_index) + "_b";
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_PLAYER_PANEL, "GAME_PLAYER_PANEL")

void GAME_PLAYER_PANEL::GLOW::Advance(REAL32 time_step)
{
    GlowTime += time_step;
    // The time beyond the end of a leg is dropped, not carried over: at 0.64 of 0.65 seconds, a
    // step of 0.03 gives 0.67, so the ends swap and the new leg starts at 0.
    if (GlowDuration == 0.0f || GlowFrom == GlowTo || GlowTime >= GlowDuration)
    {
        std::swap(GlowFrom, GlowTo);
        GlowTime = 0.0f;
    }
}

REAL32 GAME_PLAYER_PANEL::GLOW::GetValue() const
{
    // Keeps a leg without length out of the division below. Otherwise the value is linear: from
    // 0.2 to 1.0, 0.325 seconds into a 0.65 second leg gives 0.6.
    if (GlowDuration <= 0.0f)
        return GlowFrom;
    return GlowFrom + (GlowTo - GlowFrom) * (GlowTime / GlowDuration);
}

void GAME_PLAYER_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    StarJudokaLocked = !GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.VarekBrannocIsUnlocked;
    for (INT32 judoka_index = 0; judoka_index <= BUILT_IN_JUDOKA_COUNT; ++judoka_index)
    {
        DISPLAY_CONTROL *portrait = FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), judoka_index);
        if (portrait == nullptr)
            continue;
        portrait->ItIsVisible = true;
        // The lookup yields a plain control, so its type is checked before the cast. A portrait of
        // another type is still made visible, but gets no picture.
        if (portrait->GetMetaType()->IsKindOf(DISPLAY_PANEL::GetStaticMetaType()))
            ShowPicture(static_cast<DISPLAY_PANEL *>(portrait),
                        PRIMITIVE_TEXT(GetPortraitPictureName(judoka_index).c_str()));
    }
    for (GLOW *glow : {&PlayerOneGlow, &SecondGlow})
    {
        // Both glows get the same ends and length, and AnimateGlows gives them the same step.
        // GlowTime is not reset here.
        glow->GlowFrom = GLOW_LOW;
        glow->GlowTo = GLOW_HIGH;
        glow->GlowDuration = GLOW_LEG_DURATION;
    }
}

void GAME_PLAYER_PANEL::Update()
{
    GAME_PANEL::Update();
    AnimateGlows();
}

void GAME_PLAYER_PANEL::AnimateGlows()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Without a frame clock the step is 0, so a glow in the middle of its leg keeps its value.
    const REAL32 time_step = clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f;
    PlayerOneGlow.Advance(time_step);
    SecondGlow.Advance(time_step);
}

void GAME_PLAYER_PANEL::PlaceMarkerOnPortrait(INT32 judoka_index, DISPLAY_CONTROL *marker) const
{
    const DISPLAY_CONTROL *portrait = FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), judoka_index);
    if (portrait == nullptr || marker == nullptr)
        return;
    MATH_VECTOR_2 top_left, bottom_right;
    portrait->GetLocalPixelRectangle(top_left, bottom_right);
    // A portrait from (100, 50) to (160, 110) gets a marker from (90, 40) to (170, 120).
    marker->SetScreenRectangle(MATH_VECTOR_2(top_left.X - MARKER_MARGIN, top_left.Y - MARKER_MARGIN),
                               MATH_VECTOR_2(bottom_right.X + MARKER_MARGIN, bottom_right.Y + MARKER_MARGIN));
    marker->UpdateLayout();
}

void GAME_PLAYER_PANEL::ShowSelectedJudoka(INT32 judoka_index, bool it_is_second_player,
                                           DISPLAY_CONTROL *marker) const
{
    if (DISPLAY_TEXT_BOX *name_text = FindTextBox(
            PRIMITIVE_TEXT(it_is_second_player ? "TEXT_SELECTED_PLAYER_2" : "TEXT_SELECTED_PLAYER_1")))
    {
        // The name is given as finished text, so no dictionary label is left on the box.
        name_text->TextLabel = PRIMITIVE_NAME();
        name_text->SetText(GetJudokaName(judoka_index));
    }
    PlaceMarkerOnPortrait(judoka_index, marker);
}

void GAME_PLAYER_PANEL::ShowJudokaStatistics(INT32 judoka_index, const char *text_name) const
{
    DISPLAY_TEXT_BOX *text = FindTextBox(PRIMITIVE_TEXT(text_name));
    if (text == nullptr)
        return;
    // Stays empty for the random judoka and for unused slots, and is still written below, which
    // clears the statistics of the judoka shown before.
    FOREIGN_TEXT statistics;
    if (judoka_index >= 1 && judoka_index <= BUILT_IN_JUDOKA_COUNT)
        statistics = Translate(("PROFILE_LOADING_STATS_LEFT_" + std::to_string(judoka_index - 1)).c_str());
    else if (const GAME_JUDOKA_CONFIGURATION *judoka = GetProfileJudoka(judoka_index);
             judoka != nullptr && !judoka->HasDefaultName())
    {
        // This built-in judoka's text only serves as a template: its separators stay, and the
        // marks are overwritten with the profile judoka's levels.
        statistics = Translate("PROFILE_LOADING_STATS_LEFT_1");
        if (!WriteLevelMarks(statistics, *judoka))
            WARN_FORMAT("the marks template holds %d characters, too few for six groups\n",
                        statistics.GetCharacterCount());
    }
    text->TextLabel = PRIMITIVE_NAME();
    text->SetText(statistics);
}

INT32 GAME_PLAYER_PANEL::MoveJudokaIndex(INT32 judoka_index, INT32 delta, bool star_is_locked)
{
    INT32 moved = judoka_index + delta;
    // The star is skipped before the wrap is tested. While it is locked, 8 moved by +1 goes over 9
    // to 10, and 10 moved by -1 goes to 8. Wrapping lands on 0 or 11, so it cannot reach the star.
    if (moved == STAR_JUDOKA_INDEX && star_is_locked)
        moved += delta;
    if (moved >= JUDOKA_INDEX_COUNT)
        moved = 0;
    else if (moved < 0)
        moved = JUDOKA_INDEX_COUNT - 1;
    return moved;
}

GAME_JUDOKA_CONFIGURATION *GAME_PLAYER_PANEL::GetProfileJudoka(INT32 judoka_index)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr || judoka_index < FIRST_PROFILE_JUDOKA_INDEX ||
        judoka_index >= JUDOKA_INDEX_COUNT)
        return nullptr;
    // Index 10 is the profile's judoka 0 and 11 its judoka 1. The pointer leads into the
    // application's profile, so the caller must not delete it, and changes made through it change
    // the profile.
    return &application->GetProfile().GetPlayerJudoka(judoka_index - FIRST_PROFILE_JUDOKA_INDEX);
}

bool GAME_PLAYER_PANEL::IsUnusedProfileJudoka(INT32 judoka_index)
{
    const GAME_JUDOKA_CONFIGURATION *judoka = GetProfileJudoka(judoka_index);
    // A null judoka counts as unused, so a profile index without a running application, or one
    // past 11, is unused too. Indices below 10 give false.
    return judoka_index >= FIRST_PROFILE_JUDOKA_INDEX && (judoka == nullptr || judoka->HasDefaultName());
}

FOREIGN_TEXT GAME_PLAYER_PANEL::GetJudokaName(INT32 judoka_index)
{
    if (judoka_index >= 1 && judoka_index <= BUILT_IN_JUDOKA_COUNT)
        return GetPredefinedJudokaName(judoka_index - 1);
    // The unused test also rules out a null judoka, which makes the dereference below valid.
    // Whatever fails both tests gets the random judoka's name.
    if (judoka_index >= FIRST_PROFILE_JUDOKA_INDEX && !IsUnusedProfileJudoka(judoka_index))
        return GetProfileJudoka(judoka_index)->Name;
    return Translate("RandomJudoka");
}

bool GAME_PLAYER_PANEL::WriteLevelMarks(FOREIGN_TEXT &text, const GAME_JUDOKA_CONFIGURATION &judoka)
{
    // Tested before the first write, so a short text comes back unchanged instead of half filled.
    if (text.GetCharacterCount() < MARKS_TEMPLATE_LENGTH)
        return false;
    for (INT32 characteristic = 0; characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT;
         ++characteristic)
    {
        // Level 2 gives "1100"; 4 or more gives "1111", and 0 or less "0000". The characteristic
        // at index 1 starts at character 6, and characters 4 and 5 are left as separators.
        const INT32 level = judoka.CharacteristicTable[characteristic];
        UINT16 *marks = text.GetItemAddress(characteristic * MARK_GROUP_LENGTH);
        for (INT32 mark = 0; mark < MARKS_PER_GROUP; ++mark)
            marks[mark] = level > mark ? u'1' : u'0';
    }
    return true;
}

INT32 GAME_PLAYER_PANEL::GetPushedDirection(GAME_JOYPAD &joypad)
{
    // Left is tested first, so it wins when both directions are pushed.
    if (joypad.IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON))
        return -1;
    if (joypad.IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON))
        return 1;
    return 0;
}

void GAME_PLAYER_PANEL::RequestProfileLoading(GAME_MENU_SEQUENCE &menu_sequence, INT32 return_panel_index,
                                              INT32 player_index, INT32 joypad_index, INT32 judoka_index)
{
    // All settings are written before the panel is requested, so they are in place when the
    // profile screen opens. The judoka index must be 10 or 11, because the slot is stored as index
    // minus 10, giving 0 or 1.
    menu_sequence.SetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), return_panel_index);
    menu_sequence.SetSetting(PRIMITIVE_NAME("ManageProfileMode"), 0);
    menu_sequence.SetSetting(PRIMITIVE_NAME("LoadingPlayerIndex"), player_index);
    menu_sequence.SetSetting(PRIMITIVE_NAME("LoadingJoypadIndex"), joypad_index);
    menu_sequence.SetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"),
                             judoka_index - FIRST_PROFILE_JUDOKA_INDEX);
    menu_sequence.RequestPanel(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
}

void GAME_PLAYER_PANEL::ShowGlow(const char *glow_name, const GLOW &glow, INT32 judoka_index,
                                 bool it_is_shown) const
{
    DISPLAY_PANEL *glow_panel = FindPanel(PRIMITIVE_TEXT(glow_name));
    if (glow_panel == nullptr)
        return;
    // A hidden glow still gets its colour and place, so it is already right when it is shown
    // again. The glow's value goes into the fourth colour component, over plain white.
    glow_panel->ItIsVisible = it_is_shown;
    glow_panel->SetColor(1.0f, 1.0f, 1.0f, glow.GetValue());
    PlaceMarkerOnPortrait(judoka_index, glow_panel);
}
