/*
 * Turns a text of letters into a list of player actions and shows it on the HUD as a row of
 * glyphs, each in a pending or a done form. Two parallel arrays carry the state: the actions,
 * fixed at construction, and their done flags, which Start clears. The step is finished when all
 * flags are set, and the shown text is rebuilt from both arrays.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cctype>
#include <vector>

GAME_LESSON_STEP_SET::GAME_LESSON_STEP_SET() = default;

GAME_LESSON_STEP_SET::GAME_LESSON_STEP_SET(const PRIMITIVE_TEXT &text)
{
    const char *characters = text.GetCharacters();
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        GAME_COMBAT_PLAYER_ACTION action = GAME_COMBAT_PLAYER_ACTION_None;
        // The cast matters: toupper is undefined for negative values other than EOF, which a plain
        // char above 127 may give.
        switch (std::toupper(static_cast<unsigned char>(characters[index])))
        {
        case 'A':
            action = GAME_COMBAT_PLAYER_ACTION_Arm;
            break;
        // The letters are not all initials of the actions: C stands for the leg and B for the hip.
        case 'C':
            action = GAME_COMBAT_PLAYER_ACTION_Leg;
            break;
        case 'B':
            action = GAME_COMBAT_PLAYER_ACTION_Hip;
            break;
        case 'U':
            action = GAME_COMBAT_PLAYER_ACTION_Up;
            break;
        case 'D':
            action = GAME_COMBAT_PLAYER_ACTION_Down;
            break;
        case 'R':
            action = GAME_COMBAT_PLAYER_ACTION_Right;
            break;
        case 'L':
            action = GAME_COMBAT_PLAYER_ACTION_Left;
            break;
        default:
            LogFormat("Unrecognized sequence character : %c\n", characters[index]);
            // Continues the for loop, past the appends below: "AxU" gives two actions, not three.
            continue;
        }
        // Both arrays grow together, so one index serves an action and its flag.
        ActionArray.AppendItem(action);
        DoneFlagArray.AppendItem(false);
    }
}

GAME_LESSON_STEP_SET::~GAME_LESSON_STEP_SET()
{
    ActionArray.SetEmpty();
    DoneFlagArray.SetEmpty();
}

// The done form of a glyph lies 32 above the pending one: the arm is 377, then 409. Actions
// outside the list give 0, without the offset.
UINT16 GAME_LESSON_STEP_SET::GetGlyph(GAME_COMBAT_PLAYER_ACTION action, bool it_is_done)
{
    UINT16 glyph = 0;
    switch (action)
    {
    case GAME_COMBAT_PLAYER_ACTION_Arm:
        glyph = 377;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Leg:
        glyph = 353;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Hip:
        glyph = 376;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Up:
        glyph = 373;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Down:
        glyph = 356;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Right:
        glyph = 370;
        break;
    case GAME_COMBAT_PLAYER_ACTION_Left:
        glyph = 364;
        break;
    default:
        return 0;
    }
    return it_is_done ? UINT16(glyph + 32) : glyph;
}

FOREIGN_TEXT GAME_LESSON_STEP_SET::MakeSequenceText() const
{
    std::vector<UINT16> glyphs;
    for (INT32 index = 0; index < ActionArray.GetItemCount(); ++index)
    {
        // An action without glyph (0) has no character.
        const UINT16 glyph = GetGlyph(ActionArray[index], DoneFlagArray[index]);
        if (glyph != 0)
            glyphs.push_back(glyph);
    }
    // The text is built from a bare pointer, so the zero marks its end; it also gives an empty
    // list a valid pointer.
    glyphs.push_back(0);
    return FOREIGN_TEXT(glyphs.data());
}

void GAME_LESSON_STEP_SET::ShowSequence() const
{
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetLessonText(GAME_HUD_VIEW::LESSON_TEXT_Sequence, MakeSequenceText());
}

bool GAME_LESSON_STEP_SET::IsFinished()
{
    for (INT32 index = 0; index < DoneFlagArray.GetItemCount(); ++index)
        if (!DoneFlagArray[index])
            return false;
    // An empty list arrives here directly and counts as finished.
    return true;
}

void GAME_LESSON_STEP_SET::Start()
{
    // Clearing the flags lets the same step run again, for example inside a loop.
    for (INT32 index = 0; index < DoneFlagArray.GetItemCount(); ++index)
        DoneFlagArray[index] = false;
    // The text is set before it is made visible, so an earlier sequence does not appear first.
    ShowSequence();
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetLessonTextShown(GAME_HUD_VIEW::LESSON_TEXT_Sequence, true);
}

void GAME_LESSON_STEP_SET::Finish()
{
    HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Sequence);
}

void GAME_LESSON_STEP_SET::Update(const PRIMITIVE_TIME &)
{
    for (INT32 index = 0; index < ActionArray.GetItemCount(); ++index)
        if (ActionArray[index] == GAME_COMBAT_PLAYER_ACTION_None)
            DoneFlagArray[index] = true;
    // Rebuilt at each update, so a changed flag shows its done glyph.
    ShowSequence();
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SET, "GAME_LESSON_STEP_SET")
