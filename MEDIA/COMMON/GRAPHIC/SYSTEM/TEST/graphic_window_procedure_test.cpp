/*
 * Checks how window messages are turned into decisions, without a real window. Process takes a
 * message and a state, changes the state in place and returns a reply with action bits, a result
 * and, for some messages, a size, style or rectangle. The tests build both inputs from made-up
 * handles and compare the reply and the state afterwards. A table covers the messages one by one;
 * two further tests cover a window without an owner and the aspect ratio while sizing.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_window_procedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
typedef GRAPHIC_WINDOW_PROCEDURE PROCEDURE;

// The handles just have to differ from each other and from 0, which a message uses when there is
// no other window.
constexpr UINT64 THIS_WINDOW = 0x1000;
constexpr UINT64 OTHER_WINDOW = 0x2000;

// A served window of 800 x 600, not focused, nothing paused, lost or hidden.
PROCEDURE::STATE MakeState()
{
    // Fields not set here keep the defaults of STATE. The client size matters to the sizing test,
    // which expects its ratio of 4 to 3.
    PROCEDURE::STATE state;
    state.ItHasOwner = true;
    state.Window = THIS_WINDOW;
    state.FocusWindow = OTHER_WINDOW;
    state.ClientWidth = 800;
    state.ClientHeight = 600;
    return state;
}

// The message's rectangle is not set here; the sizing test fills it in afterwards.
PROCEDURE::MESSAGE MakeMessage(UINT32 identifier, UINT64 w_param = 0, INT64 l_param = 0)
{
    PROCEDURE::MESSAGE message;
    message.Identifier = identifier;
    message.WParam = w_param;
    message.LParam = l_param;
    return message;
}

// One row: the message, how the state differs from MakeState, the actions and result expected
// (a result of -1 stands for the default handling) and what the state must hold afterwards.
struct PROCEDURE_CASE
{
    std::string Name;
    PROCEDURE::MESSAGE Message;
    // This must hold a function, because the loop calls it without a check and calling an empty
    // std::function throws. Rows with nothing to change pass Nothing.
    std::function<void(PROCEDURE::STATE &)> Prepare;
    UINT32 Actions;
    INT64 Result;
    // May be null, in which case the row checks just the actions and the result.
    std::function<void(const PROCEDURE::STATE &, const PROCEDURE::REPLY &)> Check;
};

// A row with this value has its result left unchecked, so -1 can't be used as a result that a row
// really expects.
constexpr INT64 DEFAULT = -1;

void Nothing(PROCEDURE::STATE &)
{
}

// Compares with a fresh MakeState, so it suits rows whose Prepare leaves these five fields alone.
// The client size, focus window and other fields are not compared.
void Unchanged(const PROCEDURE::STATE &state, const PROCEDURE::REPLY &)
{
    PROCEDURE::STATE start = MakeState();
    EXPECT_EQ(state.ItIsPaused, start.ItIsPaused);
    EXPECT_EQ(state.ItIsFocusLost, start.ItIsFocusLost);
    EXPECT_EQ(state.ItIsFocusRegained, start.ItIsFocusRegained);
    EXPECT_EQ(state.ItIsInSizeMove, start.ItIsInSizeMove);
    EXPECT_EQ(state.WindowStyle, start.WindowStyle);
}
} // namespace

// Each row starts from its own fresh state, so rows don't affect each other and their order is
// free. A new message needs a row with its full set of actions, as the sets are compared for
// equality.
TEST(GraphicWindowProcedure, EveryMessageGetsItsHandlingAndResult)
{
    const std::vector<PROCEDURE_CASE> cases = {
        {"destroy", MakeMessage(PROCEDURE::MESSAGE_Destroy), Nothing,
         PROCEDURE::ACTION_OnWindowDestroyed | PROCEDURE::ACTION_PostQuit, 0, Unchanged},
        {"size", MakeMessage(PROCEDURE::MESSAGE_Size, 0, (480 << 16) | 640), Nothing,
         PROCEDURE::ACTION_Resize, 0,
         [](const PROCEDURE::STATE &, const PROCEDURE::REPLY &reply)
         {
             // LParam packs the size: (480 << 16) | 640 has the width in the low 16 bits and the
             // height in the next 16.
             EXPECT_EQ(reply.ResizeWidth, 640);
             EXPECT_EQ(reply.ResizeHeight, 480);
         }},
        {"size of a minimised window", MakeMessage(PROCEDURE::MESSAGE_Size, 0, 0), Nothing, 0, 0, Unchanged},
        {"activation resumes", MakeMessage(PROCEDURE::MESSAGE_Activate, 1),
         [](PROCEDURE::STATE &state) { state.ItIsPaused = true; }, PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &) { EXPECT_FALSE(state.ItIsPaused); }},
        {"deactivation keeps the pause", MakeMessage(PROCEDURE::MESSAGE_Activate, 0),
         [](PROCEDURE::STATE &state) { state.ItIsPaused = true; }, PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &) { EXPECT_TRUE(state.ItIsPaused); }},
        {"focus back after a loss", MakeMessage(PROCEDURE::MESSAGE_SetFocus, OTHER_WINDOW),
         [](PROCEDURE::STATE &state)
         {
             // Both flags are set first because a regain is reported just when a loss came before;
             // the next row shows that focus without a loss changes nothing.
             state.ItIsPaused = true;
             state.ItIsFocusLost = true;
         },
         PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &)
         {
             EXPECT_FALSE(state.ItIsPaused);
             EXPECT_FALSE(state.ItIsFocusLost);
             EXPECT_TRUE(state.ItIsFocusRegained);
         }},
        {"focus without a loss is no regain", MakeMessage(PROCEDURE::MESSAGE_SetFocus, OTHER_WINDOW), Nothing,
         PROCEDURE::ACTION_CallDefault, DEFAULT, Unchanged},
        {"focus from the window itself", MakeMessage(PROCEDURE::MESSAGE_SetFocus, THIS_WINDOW),
         [](PROCEDURE::STATE &state)
         {
             // WParam names the window on the other side of the focus change. When that is the
             // window itself the message is ignored, so the pause and the loss remain.
             state.ItIsPaused = true;
             state.ItIsFocusLost = true;
         },
         PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &)
         {
             EXPECT_TRUE(state.ItIsPaused);
             EXPECT_TRUE(state.ItIsFocusLost);
             EXPECT_FALSE(state.ItIsFocusRegained);
         }},
        {"focus lost pauses", MakeMessage(PROCEDURE::MESSAGE_KillFocus, OTHER_WINDOW), Nothing,
         PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &)
         {
             // The loss also pauses here because the setting that disables rendering while paused
             // is on by default. The next row turns it off and gets the loss without the pause.
             EXPECT_TRUE(state.ItIsFocusLost);
             EXPECT_TRUE(state.ItIsPaused);
         }},
        {"focus lost without pausing", MakeMessage(PROCEDURE::MESSAGE_KillFocus, 0),
         [](PROCEDURE::STATE &state) { state.RenderingIsDisabledWhenApplicationIsPaused = false; },
         PROCEDURE::ACTION_CallDefault, DEFAULT,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &)
         {
             EXPECT_TRUE(state.ItIsFocusLost);
             EXPECT_FALSE(state.ItIsPaused);
         }},
        {"focus lost to the window itself", MakeMessage(PROCEDURE::MESSAGE_KillFocus, THIS_WINDOW), Nothing,
         PROCEDURE::ACTION_CallDefault, DEFAULT, Unchanged},
        {"paint", MakeMessage(PROCEDURE::MESSAGE_Paint), Nothing, PROCEDURE::ACTION_Validate, 0, Unchanged},
        {"paint while dragged", MakeMessage(PROCEDURE::MESSAGE_Paint),
         [](PROCEDURE::STATE &state) { state.ItIsInSizeMove = true; },
         PROCEDURE::ACTION_PaintBlack | PROCEDURE::ACTION_Validate, 0, nullptr},
        {"erase background", MakeMessage(PROCEDURE::MESSAGE_EraseBackground), Nothing, 0, 1, Unchanged},
        {"copy data", MakeMessage(PROCEDURE::MESSAGE_CopyData), Nothing, 0, 1, Unchanged},
        {"cursor over the client area, hidden",
         MakeMessage(PROCEDURE::MESSAGE_SetCursor, 0, PROCEDURE::HIT_Client),
         [](PROCEDURE::STATE &state) { state.ItIsSystemCursorHidden = true; }, PROCEDURE::ACTION_HideCursor,
         0, nullptr},
        {"cursor over the client area, shown",
         MakeMessage(PROCEDURE::MESSAGE_SetCursor, 0, PROCEDURE::HIT_Client), Nothing,
         PROCEDURE::ACTION_CallDefault, DEFAULT, nullptr},
        {"cursor over the frame", MakeMessage(PROCEDURE::MESSAGE_SetCursor, 0, 2),
         [](PROCEDURE::STATE &state) { state.ItIsSystemCursorHidden = true; }, PROCEDURE::ACTION_CallDefault,
         DEFAULT, nullptr},
        {"cursor while dragged", MakeMessage(PROCEDURE::MESSAGE_SetCursor, 0, PROCEDURE::HIT_Client),
         [](PROCEDURE::STATE &state)
         {
             // A hidden cursor over the client area would be hidden by the window, but a running
             // size-move takes precedence and leaves it to the default handling.
             state.ItIsSystemCursorHidden = true;
             state.ItIsInSizeMove = true;
         },
         PROCEDURE::ACTION_CallDefault, DEFAULT, nullptr},
        {"click on the frame of an unfocused window", MakeMessage(PROCEDURE::MESSAGE_NonClientLeftButtonDown),
         Nothing, PROCEDURE::ACTION_CallDefault | PROCEDURE::ACTION_SetFocus, DEFAULT, nullptr},
        {"click on a focused window", MakeMessage(PROCEDURE::MESSAGE_LeftButtonDown),
         [](PROCEDURE::STATE &state) { state.FocusWindow = THIS_WINDOW; }, PROCEDURE::ACTION_CallDefault,
         DEFAULT, nullptr},
        {"caption double click", MakeMessage(PROCEDURE::MESSAGE_NonClientLeftButtonDoubleClick), Nothing,
         PROCEDURE::ACTION_ToggleMaximized, 0, Unchanged},
        {"system key", MakeMessage(PROCEDURE::MESSAGE_SystemKeyDown, 0x12), Nothing,
         PROCEDURE::ACTION_ReadAltKey, 1, Unchanged},
        {"maximise", MakeMessage(PROCEDURE::MESSAGE_SystemCommand, PROCEDURE::SYSTEM_COMMAND_Maximize),
         Nothing, PROCEDURE::ACTION_Maximize, 0,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &reply)
         {
             // Maximising keeps the old style aside and removes the bits 0x00C40000: 0x10CF0000
             // becomes 0x100B0000. The reply carries the new style and the window it is meant for.
             EXPECT_EQ(state.SavedWindowStyle, 0x10CF0000u);
             EXPECT_EQ(state.WindowStyle, 0x100B0000u);
             EXPECT_EQ(reply.NewStyle, 0x100B0000u);
             EXPECT_EQ(reply.StyleWindow, THIS_WINDOW);
         }},
        {"restore", MakeMessage(PROCEDURE::MESSAGE_SystemCommand, PROCEDURE::SYSTEM_COMMAND_Restore),
         [](PROCEDURE::STATE &state) { state.WindowStyle = 0x10000000; }, PROCEDURE::ACTION_Restore, 0,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &reply)
         {
             // Restoring adds the bits that maximising removes: 0x10000000 | 0x00C40000 =
             // 0x10C40000.
             EXPECT_EQ(state.WindowStyle, 0x10C40000u);
             EXPECT_EQ(reply.NewStyle, 0x10C40000u);
             EXPECT_EQ(reply.StyleWindow, THIS_WINDOW);
         }},
        {"restore of a child window",
         MakeMessage(PROCEDURE::MESSAGE_SystemCommand, PROCEDURE::SYSTEM_COMMAND_Restore),
         [](PROCEDURE::STATE &state)
         {
             // For a child window the restore is aimed at the parent: the parent's style gains the
             // bits and the reply names the parent, while the child's own style stays as it is.
             state.ParentWindow = OTHER_WINDOW;
             state.ParentWindowStyle = 0x10000000;
             state.WindowStyle = 0x40000000;
         },
         PROCEDURE::ACTION_Restore, 0,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &reply)
         {
             EXPECT_EQ(state.WindowStyle, 0x40000000u);
             EXPECT_EQ(reply.NewStyle, 0x10C40000u);
             EXPECT_EQ(reply.StyleWindow, OTHER_WINDOW);
         }},
        {"other system command", MakeMessage(PROCEDURE::MESSAGE_SystemCommand, 0xF060), Nothing,
         PROCEDURE::ACTION_CallDefault, DEFAULT, Unchanged},
        {"enter size-move", MakeMessage(PROCEDURE::MESSAGE_EnterSizeMove), Nothing, 0, 0,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &) { EXPECT_TRUE(state.ItIsInSizeMove); }},
        {"exit size-move", MakeMessage(PROCEDURE::MESSAGE_ExitSizeMove),
         [](PROCEDURE::STATE &state) { state.ItIsInSizeMove = true; }, 0, 0,
         [](const PROCEDURE::STATE &state, const PROCEDURE::REPLY &) { EXPECT_FALSE(state.ItIsInSizeMove); }},
        {"dropped files", MakeMessage(PROCEDURE::MESSAGE_DropFiles, 0x77), Nothing,
         PROCEDURE::ACTION_OnFilesDropped, 0, Unchanged},
        {"network event", MakeMessage(PROCEDURE::MESSAGE_NetworkEvent, 5, 7), Nothing,
         PROCEDURE::ACTION_LogNetworkEvent | PROCEDURE::ACTION_CallNetworkEventTable, 1, Unchanged},
        {"unknown message", MakeMessage(0x0400), Nothing, PROCEDURE::ACTION_CallDefault, DEFAULT, Unchanged},
    };
    for (const PROCEDURE_CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        PROCEDURE::STATE state = MakeState();
        test_case.Prepare(state);
        const PROCEDURE::REPLY reply = PROCEDURE::Process(test_case.Message, state);
        // The whole mask is compared, so an unexpected extra action fails the row as well as a
        // missing one.
        EXPECT_EQ(reply.Actions, test_case.Actions);
        if (test_case.Result != DEFAULT)
        {
            EXPECT_EQ(reply.Result, test_case.Result);
        }
        if (test_case.Check)
            test_case.Check(state, reply);
    }
}

// Takes messages that would otherwise change the state or ask for actions, and expects just the
// default handling and no flag set.
TEST(GraphicWindowProcedure, WithoutOwnerEveryMessageGoesToTheDefault)
{
    for (UINT32 identifier :
         {PROCEDURE::MESSAGE_Destroy, PROCEDURE::MESSAGE_KillFocus, PROCEDURE::MESSAGE_Size,
          PROCEDURE::MESSAGE_NetworkEvent, PROCEDURE::MESSAGE_EnterSizeMove})
    {
        PROCEDURE::STATE state = MakeState();
        state.ItHasOwner = false;
        // LParam holds a size of 16 by 16, so the size message is not passed over merely for being
        // empty.
        const PROCEDURE::REPLY reply = PROCEDURE::Process(MakeMessage(identifier, 0, 0x00100010), state);
        EXPECT_EQ(reply.Actions, UINT32(PROCEDURE::ACTION_CallDefault)) << identifier;
        EXPECT_FALSE(state.ItIsPaused || state.ItIsFocusLost || state.ItIsInSizeMove) << identifier;
    }
}

// Dragging the top or bottom edge fixes the height and derives the width; the side edges and the
// corner fix the width and derive the height. In these rows the left and top stay put, and the
// right or bottom takes the new value.
TEST(GraphicWindowProcedure, SizingKeepsTheAspectRatio)
{
    struct SIZING_CASE
    {
        const char *Name;
        UINT64 Edge;
        // The order is left, top, right, bottom. In the first row the height is 320 - 20 = 300,
        // the width becomes 300 * 800 / 600 = 400, and the right side moves to 10 + 400 = 410.
        PROCEDURE::RECTANGLE Rectangle;
        PROCEDURE::RECTANGLE Expected;
        // True for the two rows whose result, 933 x 700 and 1000 x 750, is larger than the 800 x
        // 600 client area.
        bool ItIsInvalidated;
    };
    // Edges: 1 left, 2 right, 3 top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right.
    const SIZING_CASE cases[] = {
        {"top edge sets the width", 3, {10, 20, 500, 320}, {10, 20, 410, 320}, false},
        {"bottom edge sets the width", 6, {0, 0, 100, 700}, {0, 0, 933, 700}, true},
        {"right edge sets the height", 2, {0, 0, 1000, 10}, {0, 0, 1000, 750}, true},
        {"left edge truncates toward zero", 1, {5, 5, 106, 50}, {5, 5, 106, 80}, false},
        {"corner sets the height", 8, {-50, -40, 350, 0}, {-50, -40, 350, 260}, false},
    };
    for (const SIZING_CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        PROCEDURE::STATE state = MakeState();
        // The edge travels in WParam. For the left edge the width 101 gives a height of 75.75, cut
        // to 75, so the bottom is 5 + 75 = 80.
        PROCEDURE::MESSAGE message = MakeMessage(PROCEDURE::MESSAGE_Sizing, test_case.Edge);
        message.Rectangle = test_case.Rectangle;
        const PROCEDURE::REPLY reply = PROCEDURE::Process(message, state);
        EXPECT_EQ(reply.Rectangle, test_case.Expected);
        // The bits are tested one at a time, since a sizing reply may ask for a redraw along with
        // the default handling.
        EXPECT_TRUE(reply.Has(PROCEDURE::ACTION_CallDefault));
        EXPECT_EQ(reply.Has(PROCEDURE::ACTION_Invalidate), test_case.ItIsInvalidated);
    }
}
