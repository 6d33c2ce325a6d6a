#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The screen's window procedure as a pure function: a message and the screen's window state
// in, the state changed in place, the actions the screen must take and the result out. The
// screen turns host window events into these messages and carries out the actions.
class GRAPHIC_WINDOW_PROCEDURE
{
public:
    // The messages the procedure knows, numbered as the window system of the design numbers them.
    enum MESSAGE_IDENTIFIER : UINT32
    {
        MESSAGE_Destroy = 0x0002,
        MESSAGE_Size = 0x0005,
        MESSAGE_Activate = 0x0006,
        MESSAGE_SetFocus = 0x0007,
        MESSAGE_KillFocus = 0x0008,
        MESSAGE_Paint = 0x000F,
        MESSAGE_EraseBackground = 0x0014,
        MESSAGE_SetCursor = 0x0020,
        MESSAGE_CopyData = 0x004A,
        MESSAGE_NonClientLeftButtonDown = 0x00A1,
        MESSAGE_NonClientLeftButtonDoubleClick = 0x00A3,
        MESSAGE_SystemKeyDown = 0x0104,
        MESSAGE_SystemCommand = 0x0112,
        MESSAGE_LeftButtonDown = 0x0201,
        MESSAGE_Sizing = 0x0214,
        MESSAGE_EnterSizeMove = 0x0231,
        MESSAGE_ExitSizeMove = 0x0232,
        MESSAGE_DropFiles = 0x0233,
        MESSAGE_NetworkEvent = 0x8100
    };

    // The system commands of MESSAGE_SystemCommand's first parameter.
    static constexpr UINT64 SYSTEM_COMMAND_Maximize = 0xF030;
    static constexpr UINT64 SYSTEM_COMMAND_Restore = 0xF120;
    // The dragged edges of MESSAGE_Sizing's first parameter that keep the height.
    static constexpr UINT64 SIZING_EDGE_Top = 3;
    static constexpr UINT64 SIZING_EDGE_Bottom = 6;
    // The client-area hit of MESSAGE_SetCursor's second parameter.
    static constexpr INT64 HIT_Client = 1;
    // The style of a window with caption and sizing frame, and the bits of each.
    static constexpr UINT32 STYLE_OverlappedVisible = 0x10CF0000;
    static constexpr UINT32 STYLE_Caption = 0x00C00000;
    static constexpr UINT32 STYLE_WithoutCaptionAndFrame = 0xFF3BFFFF;
    static constexpr UINT32 STYLE_CaptionAndFrame = 0x00C40000;

    // A rectangle of the window system, in pixels.
    struct RECTANGLE
    {
        INT32 Left = 0;
        INT32 Top = 0;
        INT32 Right = 0;
        INT32 Bottom = 0;

        bool operator==(const RECTANGLE &other) const = default;
    };

    // One message: its number, its two parameters and, for MESSAGE_Sizing, the dragged rectangle
    // (the second parameter points at it in the design).
    struct MESSAGE
    {
        UINT32 Identifier = 0;
        UINT64 WParam = 0;
        INT64 LParam = 0;
        RECTANGLE Rectangle;
    };

    // The screen's window state the procedure reads and changes.
    struct STATE
    {
        bool ItHasOwner = false;             // a screen serves the window
        UINT64 Window = 0;                   // the window's own identifier
        UINT64 FocusWindow = 0;              // the window that has the focus
        UINT64 ParentWindow = 0;             // the window's parent, 0 for none
        bool ItIsPaused = false;             // drawing waits
        bool ItIsFocusLost = false;          // the platform's focus-lost flag
        bool ItIsFocusRegained = false;      // the platform's focus-regained flag
        bool ItIsSystemCursorHidden = false; // no cursor over the client area
        bool ItIsInSizeMove = false;         // the user drags the window
        bool RenderingIsDisabledWhenApplicationIsPaused = true;
        UINT32 WindowStyle = STYLE_OverlappedVisible;       // the window's style
        UINT32 ParentWindowStyle = STYLE_OverlappedVisible; // the parent's style
        UINT32 SavedWindowStyle = 0;                        // the style before maximising
        REAL32 AspectRatio = 4.0f / 3.0f;                   // kept while an edge is dragged
        INT32 ClientWidth = 0;                              // the current client rectangle
        INT32 ClientHeight = 0;
    };

    // What the screen must do after the procedure, in the order listed.
    enum ACTION : UINT32
    {
        ACTION_CallDefault = 1u << 0,           // the default handling; its result is the result
        ACTION_OnWindowDestroyed = 1u << 1,     // the owner's OnWindowDestroyed
        ACTION_PostQuit = 1u << 2,              // post the quit message
        ACTION_Resize = 1u << 3,                // the owner's Resize (ResizeWidth, ResizeHeight)
        ACTION_PaintBlack = 1u << 4,            // fill the paint rectangle black
        ACTION_Validate = 1u << 5,              // the whole window is drawn
        ACTION_HideCursor = 1u << 6,            // no cursor for now
        ACTION_SetFocus = 1u << 7,              // give the window the focus
        ACTION_ToggleMaximized = 1u << 8,       // ToggleMaximized (window)
        ACTION_ReadAltKey = 1u << 9,            // read the state of the Alt key, nothing else
        ACTION_Maximize = 1u << 10,             // style NewStyle, frame changed, maximised, cursor hidden
        ACTION_Restore = 1u << 11,              // style NewStyle on StyleWindow, restored
        ACTION_Invalidate = 1u << 12,           // the window must be drawn again
        ACTION_OnFilesDropped = 1u << 13,       // the owner's OnFilesDropped (the message's WParam)
        ACTION_LogNetworkEvent = 1u << 14,      // "Net Event %d, %d\n" with the two parameters
        ACTION_CallNetworkEventTable = 1u << 15 // the owner's network-event table
    };

    // The procedure's answer.
    struct REPLY
    {
        UINT32 Actions = 0;    // ACTION bits
        INT64 Result = 0;      // the result, unless ACTION_CallDefault
        INT32 ResizeWidth = 0; // for ACTION_Resize
        INT32 ResizeHeight = 0;
        RECTANGLE Rectangle;    // MESSAGE_Sizing's rectangle, kept to the aspect ratio
        UINT32 NewStyle = 0;    // for ACTION_Maximize and ACTION_Restore
        UINT64 StyleWindow = 0; // the window whose style ACTION_Restore sets

        // True when the action is to be taken.
        bool Has(ACTION action) const { return (Actions & action) != 0; }
    };

    // Handles one message: while no owner is set, only the default handling.
    static REPLY Process(const MESSAGE &message, STATE &state);
};
