#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_1_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_5_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_real_connection_1_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/DISPLAY/display_control_link.h"
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function.h"
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_control_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_control_ref_array.h"
#include "MEDIA/COMMON/DISPLAY/display_message.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_link.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

class DISPLAY_CONTROL;
class DISPLAY_INPUT_DATA;
class DISPLAY_LAYOUT_KEY_LIST;
class DISPLAY_USER_INTERFACE;

// An element of a screen: a node of the control tree with a rectangle placed against its
// parent by four edge functions, visibility, joypad focus and its navigation links, dimming,
// and a callback through which it reports to the panel that owns its screen.
//
// Frames: virtual screen pixels (640 x 480, origin top left, y down); the normalised screen
// (0..1, origin bottom left, y up); the normalised local frame (the same units from the
// parent's world bottom-left corner). Rectangles are held as left, bottom (Minimum) and right,
// top (Maximum).
class DISPLAY_CONTROL : public META_OBJECT
{
public:
    // The owner's callback: (owning interface, control, kind, first value, second value).
    typedef CALLABLE_VOID_METHOD_5_OF_<DISPLAY_USER_INTERFACE *, DISPLAY_CONTROL *, const DISPLAY_MESSAGE &,
                                       INT32, INT32>
        MESSAGE_CALLBACK;
    // The functor through which a control's drawing objects read its modulate colour.
    typedef CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> COLOR_FUNCTOR;

    // The virtual screen's size in pixels and the factors from pixels to screen units.
    static constexpr REAL32 SCREEN_WIDTH = 640.0f;
    static constexpr REAL32 SCREEN_HEIGHT = 480.0f;
    static constexpr REAL32 ONE_OVER_SCREEN_WIDTH = 0.0015625f;
    static constexpr REAL32 ONE_OVER_SCREEN_HEIGHT = 0.0020833334f;

    // The rectangle in the normalised local frame, named "local_to_parent_bounding_rectangle".
    VARIABLE_RECTANGLE LocalToParentBoundingRectangle;
    // The rectangle in the normalised screen frame, named "local_to_world_bounding_rectangle".
    VARIABLE_RECTANGLE LocalToWorldBoundingRectangle;
    // The four edges.
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF TopFunction;
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF LeftFunction;
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF BottomFunction;
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF RightFunction;
    // False hides the control and its subtree from drawing; input still reaches it.
    bool ItIsVisible;
    // The control receives pad and keyboard input.
    bool ItHasJoypadFocus;
    // The pointer was inside the control at the last input handling; not reflected.
    bool PointerIsOver;
    // The control is drawn dimmed.
    bool UseNonFocusColor;
    // Stored with the control; nothing reads it.
    bool DisableInput;
    DISPLAY_CONTROL_LINK ParentControl;
    // The children in order of attachment; drawing, layout and input visit them in this order.
    DISPLAY_CONTROL_REF_ARRAY ChildControlTable;
    // The name panels find the control by (exact, case-sensitive).
    PRIMITIVE_TEXT Name;
    MESSAGE_CALLBACK MessageCallbackProcedure;
    DISPLAY_USER_INTERFACE_LINK OwnerUserInterface;
    // Where the joypad focus goes for each direction.
    DISPLAY_CONTROL_LINK NavigateLeftControl;
    DISPLAY_CONTROL_LINK NavigateRightControl;
    DISPLAY_CONTROL_LINK NavigateUpControl;
    DISPLAY_CONTROL_LINK NavigateDownControl;
    // The dimming colour.
    RASTER_RGBA_REAL_PIXEL NonFocusColor;

    // Empty rectangles, no edges, visible, no focus, not dimmed, no parent, no children, no
    // name, no callback, no owner, no links, dimming colour (0.4, 0.4, 0.4, 1).
    DISPLAY_CONTROL();
    // Releases the links, the owner, the callback, the name, the children, the parent link and
    // the edges.
    ~DISPLAY_CONTROL() override;

    // Sets the focus flag, then undims the control and its subtree, whatever the flag.
    virtual void SetJoypadFocus(bool it_has_focus);
    // Whether the control takes input; false here.
    virtual bool IsInteractive() const { return false; }
    // Whether the control or its live parent takes input.
    virtual bool IsInteractiveOrParent() const;
    // Appends the names of the textures the control draws; nothing here.
    virtual void GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const
    {
        (void)name_table;
    }
    // Advances the per-frame animation of the children, in order.
    virtual void UpdateAnimation();
    // Takes the edges into the local rectangle, places the world rectangle, evaluates the edges
    // for the next layout, then lays out the children. Needs the four edges.
    virtual void UpdateLayout();
    // Lays out, then dims the control unless it has the focus.
    virtual void CreateInterfaceObjects();
    // Draws the control alone; nothing here.
    virtual void Render() {}
    // Sets the dimming of the control and its whole subtree.
    virtual void SetUseNonFocusColor(bool it_uses_non_focus_color);
    // The colour the control's drawing is modulated by: the dimming colour while dimmed, else
    // opaque white.
    virtual RASTER_RGBA_REAL_PIXEL GetModulateColor() const;
    // Lets the control react to the pointer part of the record; true, no effect here.
    virtual bool HandlePointerInput(DISPLAY_INPUT_DATA &input) { return (void)input, true; }
    // Lets the focused control react to the pad part of the record; true, no effect here.
    virtual bool HandleJoypadInput(DISPLAY_INPUT_DATA &input) { return (void)input, true; }
    // Applies the control's keys of a behaviour file from the cursor on: "HasJoypadFocus",
    // "NonFocusColor" and a NAVIGATION section, which ends them. The cursor stays on the first
    // key not taken.
    virtual void ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list,
                               DISPLAY_USER_INTERFACE &user_interface, INT32 &cursor);

    // Places the control between the two pixel corners, against the parent's world rectangle as
    // it is now; edges of any other type than the base are replaced first. Shows at the next
    // layout.
    void SetScreenRectangle(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right);
    // Gives the local rectangle as two pixel corners, without the parent's offset.
    void GetLocalPixelRectangle(MATH_VECTOR_2 &top_left, MATH_VECTOR_2 &bottom_right) const;
    // Writes the two pixel corners into the existing edges, without the parent's offset.
    void SetLocalPixelRectangle(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right);
    // Moves the control to the end of the live parent's children; nothing when it is already
    // the parent.
    void SetParentControl(DISPLAY_CONTROL *parent);
    // Takes the control out of its live parent's children, unbinds its edges from the parent's
    // rectangle and drops the parent link.
    void RemoveFromParent();
    // True when the point (normalised screen) lies in the world rectangle, edges included, or in
    // any child's area.
    bool ContainsPoint(const MATH_VECTOR_2 &point) const;
    // Calls the callback with the owner, this control, the kind and the values; nothing without
    // a callback.
    void SendMessage(DISPLAY_MESSAGE kind, INT32 first, INT32 second);
    // Takes the edges' values into the local rectangle.
    void UpdateLocalRectangle();
    // Places the world rectangle: the local one moved to the live parent's bottom-left corner,
    // or a copy of it without a parent.
    void UpdateWorldRectangle();
    // Link the direction to the interface's control of the name; an unknown name clears it.
    void SetNavigateLeftControl(const PRIMITIVE_TEXT &name, const DISPLAY_USER_INTERFACE &user_interface);
    void SetNavigateRightControl(const PRIMITIVE_TEXT &name, const DISPLAY_USER_INTERFACE &user_interface);
    void SetNavigateUpControl(const PRIMITIVE_TEXT &name, const DISPLAY_USER_INTERFACE &user_interface);
    void SetNavigateDownControl(const PRIMITIVE_TEXT &name, const DISPLAY_USER_INTERFACE &user_interface);
    // Takes a copy of the callback and links the interface as the owner.
    void SetMessageCallback(const MESSAGE_CALLBACK &callback, DISPLAY_USER_INTERFACE *user_interface);
    // Writes GetModulateColor into the vector (red, green, blue, alpha).
    void WriteModulateColor(MATH_VECTOR_4 &color);
    // A functor that reads this control's GetModulateColor while the control lives.
    COLOR_FUNCTOR MakeModulateColorFunctor();
    // Returns the live parent, null when none.
    DISPLAY_CONTROL *GetParentControl() const { return ParentControl.Get(); }

    // Draws the visible control, then its children's trees in order; an invisible control is
    // skipped with its subtree.
    static void RenderTree(DISPLAY_CONTROL &control);
    // The first control of the tree with the joypad focus, the control before its children,
    // depth first; null when none.
    static DISPLAY_CONTROL *FindJoypadFocusControl(DISPLAY_CONTROL &control);
    // Hands the shared record to the control, then to its children in order: pointer and pad
    // handling, dimming, activation and focus moves of the interactive controls.
    static void ProcessInput(DISPLAY_CONTROL &control, DISPLAY_INPUT_DATA &input);

    META_DECLARE_CLASS()
    // Registers the rectangles, edges, flags, tree links, name, callback, owner, navigation links and
    // dimming colour, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Writes the pixel rectangle into the edges, less the origin (normalised screen).
    void WriteEdges(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right,
                    const MATH_VECTOR_2 &origin);

private:
    // Gives the focus to the linked neighbour and takes it from this control; nothing when the
    // link is dead.
    void MoveFocusTo(const DISPLAY_CONTROL_LINK &neighbour);
    // The pointer, pad, dimming, activation and focus handling of an interactive control.
    void ProcessInteractiveInput(DISPLAY_INPUT_DATA &input);
    // Binds each existing edge to the rectangle; null unbinds them.
    void BindEdgesToParentRectangle(VARIABLE_RECTANGLE *rectangle);
};
