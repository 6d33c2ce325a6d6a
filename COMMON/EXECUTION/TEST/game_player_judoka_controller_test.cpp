/*
 * Checks how a controller turns the values of a pad's buttons into the combat parameters of one
 * player, and how presses are counted towards an advisor event. Each step first moves a scripted
 * pad on by one update and then lets the controller write into the parameter table that both
 * players share. Tests name player one's parameters and shift them by a stride to reach player
 * two's. The outcome depends on both the current and the previous button values, so the number and
 * order of steps matter. The advisor system is a single shared instance, removed before and after
 * each test.
 */
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"

#include <gtest/gtest.h>

namespace
{
// A game pad of plain buttons whose values the test writes, one input update at a time.
class TEST_PAD : public GAME_JOYPAD
{
public:
    TEST_PAD()
    {
        // The table has to exist before the loop can put a button in each of its slots.
        CreateButtonTable();
        for (INT32 index = 0; index < BUTTON_COUNT; ++index)
            ButtonTable[index] = new INPUT_BUTTON;
    }
    // The next input update: every previous value takes the current one, then the given
    // buttons take their values and the others keep theirs.
    void Step(std::initializer_list<std::pair<INT32, REAL32>> values = {})
    {
        // Must run before the new values are written: a press shows as a previous value of 0
        // beside a current one above 0. An empty step makes the two equal, which is how the tests
        // hold a button.
        for (INT32 index = 0; index < BUTTON_COUNT; ++index)
            ButtonTable[index]->PreviousValue = ButtonTable[index]->Value;
        for (const auto &[index, value] : values)
            ButtonTable[index]->Value = value;
    }
};

// Player index p's parameter of player one's index.
INT32 Of(INT32 player_one_index, INT32 player_index)
{
    // Relies on both players' parameters lying in the same order, one stride apart. Index 0 adds
    // nothing, so player one's index comes back unchanged.
    return player_one_index + GAME_COMBAT_PARAMETER_PlayerStride * player_index;
}

class GamePlayerJudokaControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An event raised by an earlier test would otherwise still be seen through the shared
        // instance.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            Pads[player_index] = new TEST_PAD;
            Controllers[player_index] = new GAME_PLAYER_JUDOKA_CONTROLLER(Pads[player_index].Get());
            Controllers[player_index]->SetPlayerIndex(player_index);
            // Without this permission the controller clears the button parameters instead of
            // deriving them from the pad.
            SetAllowed(player_index, true);
        }
    }
    void TearDown() override { GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance(); }

    void SetAllowed(INT32 player_index, bool it_is_allowed)
    {
        Table.GetProperty(Of(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed, player_index))
            .SetBoolean(it_is_allowed);
    }
    bool Get(INT32 player_one_index, INT32 player_index) const
    {
        return Table.GetProperty(Of(player_one_index, player_index)).GetBoolean();
    }
    REAL32 GetReal(INT32 player_one_index, INT32 player_index) const
    {
        return Table.GetProperty(Of(player_one_index, player_index)).GetReal();
    }
    // One update of the player's pad with the values, then of the controller.
    void Step(INT32 player_index, std::initializer_list<std::pair<INT32, REAL32>> values = {})
    {
        // The pad moves first so that the controller sees this update's values; each call is
        // therefore exactly one update for both.
        Pads[player_index]->Step(values);
        Controllers[player_index]->WriteParameters(Table, PRIMITIVE_TIME(0.02f));
    }

    GAME_COMBAT_PARAMETER_TABLE Table;
    COUNTED_REF_TO_<TEST_PAD> Pads[2];
    COUNTED_REF_TO_<GAME_PLAYER_JUDOKA_CONTROLLER> Controllers[2];
};
} // namespace

TEST_F(GamePlayerJudokaControllerTest, TheStickGivesTurningPushingAndPullingMirroredForPlayerTwo)
{
    // The direction pad's buttons are given by plain index, the stick's by the pad's own
    // constants.
    constexpr INT32 L = GAME_JOYPAD::LEFT_BUTTON, R = GAME_JOYPAD::RIGHT_BUTTON,
                    F = GAME_JOYPAD::FORWARD_BUTTON, B = GAME_JOYPAD::BACKWARD_BUTTON, PAD_L = 14, PAD_R = 15,
                    PAD_D = 16, PAD_U = 17;
    struct CASE
    {
        const char *Name;
        std::initializer_list<std::pair<INT32, REAL32>> Values;
        // The axes expected for both players alike; only the flags are mirrored. Each axis is the
        // positive button less the negative one, so left at 0.5 gives -0.5, and left at -0.3 gives
        // 0.3.
        REAL32 X, Y;
        // Player one's clockwise, counter-clockwise, pushing, pulling.
        bool Flags[4];
    } cases[] = {
        {"pushing inside the band", {{R, 0.5f}, {F, 0.3f}}, 0.5f, 0.3f, {false, false, true, false}},
        {"the band is open at 0.4", {{R, 0.5f}, {F, 0.4f}}, 0.5f, 0.4f, {false, false, false, false}},
        {"pulling", {{L, 0.5f}, {B, 0.1f}}, -0.5f, -0.1f, {false, false, false, true}},
        {"0.4 pushes nothing", {{R, 0.4f}}, 0.4f, 0.0f, {false, false, false, false}},
        {"forward beyond 0.8 turns", {{F, 0.9f}, {R, 0.1f}}, 0.1f, 0.9f, {true, false, false, false}},
        {"0.8 turns nothing", {{B, 0.8f}}, 0.0f, -0.8f, {false, false, false, false}},
        {"backward beyond 0.8 turns back", {{B, 1.0f}, {R, 1.0f}}, 1.0f, -1.0f, {false, true, false, false}},
        {"commands within 0.2: the direction pad",
         {{L, 0.1f}, {PAD_R, 1.0f}},
         1.0f,
         0.0f,
         {false, false, true, false}},
        {"0.2 is within",
         {{F, 0.2f}, {PAD_D, 1.0f}, {PAD_L, 0.5f}},
         -0.5f,
         -1.0f,
         {false, true, false, false}},
        {"the pad's up", {{PAD_U, 1.0f}}, 0.0f, 1.0f, {true, false, false, false}},
        {"a command above 0.2 hides the pad",
         {{L, -0.3f}, {PAD_U, 1.0f}},
         0.3f,
         0.0f,
         {false, false, false, false}},
    };
    for (const CASE &test : cases)
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            // A new pad starts each case, because a step leaves unnamed buttons at their old
            // values and a direction left over from the last case would alter the axes.
            Pads[player_index] = new TEST_PAD;
            Controllers[player_index] = new GAME_PLAYER_JUDOKA_CONTROLLER(Pads[player_index].Get());
            Controllers[player_index]->SetPlayerIndex(player_index);
            Step(player_index, test.Values);
            SCOPED_TRACE(std::string(test.Name) + (player_index == 0 ? " (one)" : " (two)"));
            EXPECT_FLOAT_EQ(GetReal(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis, player_index), test.X);
            EXPECT_FLOAT_EQ(GetReal(GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis, player_index), test.Y);
            const bool one = player_index == 0;
            // Player two's flags are read with each pair swapped. Right 0.5 with forward 0.3 is
            // pushing for player one, flag 2, and the same stick is pulling for player two.
            EXPECT_EQ(Get(GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise, player_index),
                      test.Flags[one ? 0 : 1]);
            EXPECT_EQ(Get(GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise, player_index),
                      test.Flags[one ? 1 : 0]);
            EXPECT_EQ(Get(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, player_index), test.Flags[one ? 2 : 3]);
            EXPECT_EQ(Get(GAME_COMBAT_PARAMETER_PlayerOneIsPulling, player_index), test.Flags[one ? 3 : 2]);
        }
}

TEST_F(GamePlayerJudokaControllerTest, AttacksAndDirectionsAreEdgesAndKeepTheirNames)
{
    // Taken before the controller writes anything, to show at the end that writing changes a
    // parameter's value but not its name.
    const PRIMITIVE_NAME hip_name = Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetName();
    struct CASE
    {
        INT32 Button, Parameter;
    } cases[] = {
        {GAME_JOYPAD::LEGS_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneLeg},
        {GAME_JOYPAD::HIPS_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneHip},
        {GAME_JOYPAD::ARMS_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneArm},
        {GAME_JOYPAD::FORWARD_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneUp},
        {GAME_JOYPAD::BACKWARD_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneDown},
        {GAME_JOYPAD::LEFT_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneLeft},
        {GAME_JOYPAD::RIGHT_BUTTON, GAME_COMBAT_PARAMETER_PlayerOneRight},
    };
    for (const CASE &test : cases)
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            SCOPED_TRACE(testing::Message() << "button " << test.Button << " player " << player_index);
            Step(player_index, {{test.Button, 1.0f}});
            for (INT32 parameter = GAME_COMBAT_PARAMETER_PlayerOneLeg;
                 parameter <= GAME_COMBAT_PARAMETER_PlayerOneRight; ++parameter)
            {
                // These four follow the stick's position for as long as it is held, so they are
                // not edges: forward at 1.0 rightly turns the player as well as setting Up.
                if (parameter != GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise &&
                    parameter != GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise &&
                    parameter != GAME_COMBAT_PARAMETER_PlayerOneIsPushing &&
                    parameter != GAME_COMBAT_PARAMETER_PlayerOneIsPulling)
                {
                    EXPECT_EQ(Get(parameter, player_index), parameter == test.Parameter) << parameter;
                }
            }
            // The button keeps its 1.0 while its previous value catches up, so the edge is gone
            // after one update.
            Step(player_index);
            EXPECT_FALSE(Get(test.Parameter, player_index)) << "held";
            // Released so that the next case again has one button down and a fresh edge.
            Step(player_index, {{test.Button, 0.0f}});
        }
    // A held forward stick keeps turning while Up was only the first update.
    Step(0, {{GAME_JOYPAD::FORWARD_BUTTON, 1.0f}});
    // Forward is now 1.0 in both values: Up, an edge, falls back to false, while turning needs
    // only a value beyond 0.8 and stays.
    Step(0);
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerOneUp, 0));
    EXPECT_TRUE(Get(GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise, 0));
    EXPECT_EQ(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetName(), hip_name);
    EXPECT_TRUE(
        Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool));
    EXPECT_TRUE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis)
                    .IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Real));
}

TEST_F(GamePlayerJudokaControllerTest, WithoutInputOnlyTheButtonsAreClearedAndAPressIsLost)
{
    // Right at 1.0 with forward at 0.3 lies inside the band, which is pulling for player two. The
    // two presses share one update and so count once.
    Step(1, {{GAME_JOYPAD::RIGHT_BUTTON, 1.0f}, {GAME_JOYPAD::FORWARD_BUTTON, 0.3f}});
    ASSERT_TRUE(Get(GAME_COMBAT_PARAMETER_PlayerOneIsPulling, 1));
    ASSERT_TRUE(Get(GAME_COMBAT_PARAMETER_PlayerOneRight, 1));
    SetAllowed(1, false);
    // Hips goes down and right is let go while input is off. The flags are cleared, but the axes
    // are not worked out again and still show the earlier 1.0 and 0.3.
    Step(1, {{GAME_JOYPAD::HIPS_BUTTON, 1.0f}, {GAME_JOYPAD::RIGHT_BUTTON, 0.0f}});
    for (INT32 parameter = GAME_COMBAT_PARAMETER_PlayerOneLeg;
         parameter <= GAME_COMBAT_PARAMETER_PlayerOneRight; ++parameter)
        EXPECT_FALSE(Get(parameter, 1)) << parameter;
    EXPECT_FLOAT_EQ(GetReal(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis, 1), 1.0f) << "kept";
    EXPECT_FLOAT_EQ(GetReal(GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis, 1), 0.3f) << "kept";
    EXPECT_EQ(Pads[1]->GetPressCount(1), 1) << "a cleared update counts nothing";
    SetAllowed(1, true);
    // Hips is still down, but its previous value has become 1.0 too, so switching input back on
    // finds no edge.
    Step(1);
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerOneHip, 1)) << "the press came while input was off";
}

TEST_F(GamePlayerJudokaControllerTest, TheNinthPressingUpdateRaisesTheAdvisorEventUntilTheReset)
{
    // The reference stays good through the test because the instance is only reset below, not
    // removed.
    const GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    // A held turn alone counts nothing.
    Step(0, {{GAME_JOYPAD::FORWARD_BUTTON, 1.0f}});
    // Twenty updates with forward held add nothing to the count of 1 from its first press.
    for (INT32 update = 0; update < 20; ++update)
        Step(0);
    EXPECT_EQ(Pads[0]->GetPressCount(0), 1);
    Step(0, {{GAME_JOYPAD::FORWARD_BUTTON, 0.0f}});
    // Two buttons in one update count once.
    for (INT32 update = 2; update <= 8; ++update)
    {
        Step(0, {{GAME_JOYPAD::HIPS_BUTTON, 1.0f}, {GAME_JOYPAD::ARMS_BUTTON, 1.0f}});
        Step(0, {{GAME_JOYPAD::HIPS_BUTTON, 0.0f}, {GAME_JOYPAD::ARMS_BUTTON, 0.0f}});
    }
    EXPECT_EQ(Pads[0]->GetPressCount(0), 8);
    EXPECT_FALSE(advisor.HasEventOccurred(GAME_JOYPAD::PRESS_ADVISOR_EVENT, 0));
    // The ninth pressing update raises the event, for this player's index only.
    Step(0, {{GAME_JOYPAD::LEGS_BUTTON, 1.0f}});
    EXPECT_TRUE(advisor.HasEventOccurred(GAME_JOYPAD::PRESS_ADVISOR_EVENT, 0));
    EXPECT_FALSE(advisor.HasEventOccurred(GAME_JOYPAD::PRESS_ADVISOR_EVENT, 1));
    EXPECT_EQ(Pads[0]->GetPressCount(1), 0) << "the other player's count";

    // Clears the pad's count for this player; the event already raised is held by the advisor,
    // which is reset separately.
    Controllers[0]->Reset();
    EXPECT_EQ(Pads[0]->GetPressCount(0), 0);
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
    // Legs is still down from the ninth press, so each round releases before it presses. Pressing
    // first would lose the first edge and give seven presses instead of eight, one short of the
    // event.
    for (INT32 update = 1; update <= 8; ++update)
    {
        Step(0, {{GAME_JOYPAD::LEGS_BUTTON, 0.0f}});
        Step(0, {{GAME_JOYPAD::LEGS_BUTTON, 1.0f}});
    }
    EXPECT_FALSE(advisor.HasEventOccurred(GAME_JOYPAD::PRESS_ADVISOR_EVENT, 0)) << "counting from 0 again";
}
