/*
 * Turns one window message into a reply that says what must be done, and makes no window-system
 * call itself. Process picks the case by the message number, changes the passed state where focus,
 * pausing, dragging or styles are concerned, and builds the answer with MakeDefaultReply or
 * MakeReply. Focus, sizing and system commands go to helpers of their own. What one message leaves
 * in the state steers later ones: the drag flag set on entering a move changes how painting and
 * the cursor are answered until the move ends.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_window_procedure.h"

namespace
{
typedef GRAPHIC_WINDOW_PROCEDURE PROCEDURE;

// The default handling, whose result is the procedure's.
PROCEDURE::REPLY MakeDefaultReply()
{
    PROCEDURE::REPLY reply;
    reply.Actions = PROCEDURE::ACTION_CallDefault;
    return reply;
}

// A handled message with its result.
PROCEDURE::REPLY MakeReply(UINT32 actions, INT64 result)
{
    PROCEDURE::REPLY reply;
    reply.Actions = actions;
    reply.Result = result;
    return reply;
}

// The focus comes to the window from another one: drawing resumes, and a loss becomes a regain.
void RegainFocus(PROCEDURE::STATE &state)
{
    state.ItIsPaused = false;
    // The regained flag is raised when a loss was recorded before, so a first focus with no
    // earlier loss just lifts the pause.
    if (state.ItIsFocusLost)
    {
        state.ItIsFocusLost = false;
        state.ItIsFocusRegained = true;
    }
}

// The focus goes to another window: drawing waits when the setting says so.
void LoseFocus(PROCEDURE::STATE &state)
{
    state.ItIsFocusLost = true;
    if (state.RenderingIsDisabledWhenApplicationIsPaused)
        state.ItIsPaused = true;
}

// Keeps the dragged rectangle to the aspect ratio: a top or bottom edge sets the width from the
// height, any other edge or corner the height from the width, truncating toward zero.
PROCEDURE::REPLY KeepAspectRatio(const PROCEDURE::MESSAGE &message, const PROCEDURE::STATE &state)
{
    PROCEDURE::REPLY reply = MakeDefaultReply();
    // Works on a copy: Left and Top stay as dragged while Right or Bottom moves. With a ratio of
    // 4/3, a top-edge drag to height 300 gives width 400, and a side drag to width 401 gives
    // 300.75, cut to height 300.
    PROCEDURE::RECTANGLE rectangle = message.Rectangle;
    if (message.WParam == PROCEDURE::SIZING_EDGE_Top || message.WParam == PROCEDURE::SIZING_EDGE_Bottom)
        rectangle.Right =
            rectangle.Left + INT32(REAL32(rectangle.Bottom - rectangle.Top) * state.AspectRatio);
    else
        rectangle.Bottom =
            rectangle.Top + INT32(REAL32(rectangle.Right - rectangle.Left) / state.AspectRatio);
    reply.Rectangle = rectangle;
    // Invalidation is asked when either side outgrows the current client size; it is added to the
    // default handling, not put in its place.
    if (rectangle.Right - rectangle.Left > state.ClientWidth ||
        rectangle.Bottom - rectangle.Top > state.ClientHeight)
        reply.Actions |= PROCEDURE::ACTION_Invalidate;
    return reply;
}

// Maximise takes caption and frame away, restore gives them back to the parent or the window.
PROCEDURE::REPLY HandleSystemCommand(const PROCEDURE::MESSAGE &message, PROCEDURE::STATE &state)
{
    if (message.WParam == PROCEDURE::SYSTEM_COMMAND_Maximize)
    {
        // Saved before the bits are cleared. The restore branch does not read this value but sets
        // the bits again with OR.
        state.SavedWindowStyle = state.WindowStyle;
        // The mask is the complement of STYLE_CaptionAndFrame: 0x10CF0000 becomes 0x100B0000, and
        // OR with 0x00C40000 on restore gives 0x10CF0000 again.
        state.WindowStyle &= PROCEDURE::STYLE_WithoutCaptionAndFrame;
        PROCEDURE::REPLY reply = MakeReply(PROCEDURE::ACTION_Maximize, 0);
        reply.NewStyle = state.WindowStyle;
        reply.StyleWindow = state.Window;
        return reply;
    }
    if (message.WParam == PROCEDURE::SYSTEM_COMMAND_Restore)
    {
        PROCEDURE::REPLY reply = MakeReply(PROCEDURE::ACTION_Restore, 0);
        // With a parent, the parent's style alone is changed and the window's own WindowStyle
        // stays stripped.
        if (state.ParentWindow != 0)
        {
            state.ParentWindowStyle |= PROCEDURE::STYLE_CaptionAndFrame;
            reply.NewStyle = state.ParentWindowStyle;
            reply.StyleWindow = state.ParentWindow;
        }
        else
        {
            state.WindowStyle |= PROCEDURE::STYLE_CaptionAndFrame;
            reply.NewStyle = state.WindowStyle;
            reply.StyleWindow = state.Window;
        }
        return reply;
    }
    return MakeDefaultReply();
}
} // namespace

GRAPHIC_WINDOW_PROCEDURE::REPLY GRAPHIC_WINDOW_PROCEDURE::Process(const MESSAGE &message, STATE &state)
{
    // Tested before the switch, so without an owner no message can change the state.
    if (!state.ItHasOwner)
        return MakeDefaultReply();
    switch (message.Identifier)
    {
    case MESSAGE_Destroy:
        return MakeReply(ACTION_OnWindowDestroyed | ACTION_PostQuit, 0);
    case MESSAGE_Size:
    {
        // Zero means both width and height are 0; the owner is then not asked to resize to
        // nothing.
        if (message.LParam == 0)
            return MakeReply(0, 0);
        REPLY reply = MakeReply(ACTION_Resize, 0);
        // Width is in the low 16 bits and height in the next 16: 0x01E00280 gives 640 x 480.
        reply.ResizeWidth = INT32(message.LParam & 0xFFFF);
        reply.ResizeHeight = INT32((message.LParam >> 16) & 0xFFFF);
        return reply;
    }
    case MESSAGE_Activate:
        // A zero parameter is deactivation; it does not pause here, since pausing is left to the
        // loss of focus.
        if (message.WParam != 0)
            state.ItIsPaused = false;
        return MakeDefaultReply();
    case MESSAGE_SetFocus:
        // The parameter names the other window of the focus change; a change from the window to
        // itself is ignored.
        if (message.WParam != state.Window)
            RegainFocus(state);
        return MakeDefaultReply();
    case MESSAGE_KillFocus:
        if (message.WParam != state.Window)
            LoseFocus(state);
        return MakeDefaultReply();
    case MESSAGE_Paint:
        // Validation is asked in both cases; the black fill is added while the user drags the
        // window.
        return MakeReply((state.ItIsInSizeMove ? UINT32(ACTION_PaintBlack) : 0u) | ACTION_Validate, 0);
    case MESSAGE_EraseBackground:
    case MESSAGE_CopyData:
        return MakeReply(0, 1);
    case MESSAGE_SetCursor:
        // The low 16 bits hold the hit place, so the cursor stays visible over the frame and
        // during a drag.
        if (state.ItIsSystemCursorHidden && !state.ItIsInSizeMove && (message.LParam & 0xFFFF) == HIT_Client)
            return MakeReply(ACTION_HideCursor, 0);
        return MakeDefaultReply();
    case MESSAGE_NonClientLeftButtonDown:
    case MESSAGE_LeftButtonDown:
    {
        REPLY reply = MakeDefaultReply();
        // The default handling still runs; the focus request is added when another window has the
        // focus.
        if (state.FocusWindow != state.Window)
            reply.Actions |= ACTION_SetFocus;
        return reply;
    }
    case MESSAGE_NonClientLeftButtonDoubleClick:
        return MakeReply(ACTION_ToggleMaximized, 0);
    case MESSAGE_SystemKeyDown:
        // Without ACTION_CallDefault the default handling of the key is suppressed, and 1 is the
        // result.
        return MakeReply(ACTION_ReadAltKey, 1);
    case MESSAGE_SystemCommand:
        return HandleSystemCommand(message, state);
    case MESSAGE_Sizing:
        return KeepAspectRatio(message, state);
    case MESSAGE_EnterSizeMove:
        state.ItIsInSizeMove = true;
        return MakeReply(0, 0);
    case MESSAGE_ExitSizeMove:
        state.ItIsInSizeMove = false;
        return MakeReply(0, 0);
    case MESSAGE_DropFiles:
        return MakeReply(ACTION_OnFilesDropped, 0);
    case MESSAGE_NetworkEvent:
        return MakeReply(ACTION_LogNetworkEvent | ACTION_CallNetworkEventTable, 1);
    default:
        return MakeDefaultReply();
    }
}
