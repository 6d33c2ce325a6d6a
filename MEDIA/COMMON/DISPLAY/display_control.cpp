/*
 * Keeps a tree of rectangular controls with their layout, dimming, focus and input. Four edge
 * functions give a rectangle relative to the parent, in screen fractions with y growing upwards;
 * UpdateLayout reads them and adds the parent's world origin, going from parent to children.
 * Parents hold children by reference and children point back by a link, so SetParentControl and
 * RemoveFromParent must keep both sides and the edge bindings in step. Rendering and input walk
 * the same tree from the top, and ProcessInteractiveInput settles one control's focus, colour and
 * messages.
 */
#include "MEDIA/COMMON/DISPLAY/display_control.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <cstring>

namespace
{
// The name of the edge type that SetScreenRectangle keeps.
constexpr const char *BASE_FUNCTION_TYPE_NAME = "DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION";

// A rectangle variable named after the text, empty.
void NameEmptyRectangle(VARIABLE_RECTANGLE &rectangle, const char *name)
{
    rectangle.SetIdentifier(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name));
    rectangle.Value = GEOMETRIC_RECTANGLE();
}

// True when the edge exists and is of exactly the base type, by name.
bool IsBaseFunction(const DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF &function)
{
    return !function.IsNull() &&
           std::strcmp(function->GetMetaType()->GetName().GetCharacters(), BASE_FUNCTION_TYPE_NAME) == 0;
}

// Holds a reference on the control while it lives in this scope, unless nothing holds it yet
// (releasing the only reference would destroy it).
DISPLAY_CONTROL_REF HoldWhileWorking(DISPLAY_CONTROL *control)
{
    // A count of 1 becomes 2 and falls back to 1; a count of 0 would become 1 and fall back to 0,
    // hence the null.
    return DISPLAY_CONTROL_REF(control->GetReferenceCount() > 0 ? control : nullptr);
}
} // namespace

DISPLAY_CONTROL::DISPLAY_CONTROL()
    : ItIsVisible(true), ItHasJoypadFocus(false), PointerIsOver(false), UseNonFocusColor(false),
      DisableInput(false), NonFocusColor(0.4f, 0.4f, 0.4f, 1.0f)
{
    NameEmptyRectangle(LocalToParentBoundingRectangle, "local_to_parent_bounding_rectangle");
    NameEmptyRectangle(LocalToWorldBoundingRectangle, "local_to_world_bounding_rectangle");
    CheckFirstConstruction(this);
}

DISPLAY_CONTROL::~DISPLAY_CONTROL()
{
    NavigateDownControl.Reset();
    NavigateUpControl.Reset();
    NavigateRightControl.Reset();
    NavigateLeftControl.Reset();
    OwnerUserInterface.Reset();
    MessageCallbackProcedure.Reset();
    Name.SetEmpty();
    ChildControlTable.SetEmpty();
    // The edges bind the parent's rectangle: they go while the link still keeps its storage.
    RightFunction.Reset();
    BottomFunction.Reset();
    LeftFunction.Reset();
    TopFunction.Reset();
    ParentControl.Reset();
}

// Clears the dimming even when the focus is taken away; ProcessInteractiveInput dims the control
// again once the focus has moved on.
void DISPLAY_CONTROL::SetJoypadFocus(bool it_has_focus)
{
    ItHasJoypadFocus = it_has_focus;
    SetUseNonFocusColor(false);
}

bool DISPLAY_CONTROL::IsInteractiveOrParent() const
{
    // Only the direct parent is asked, not the ancestors above it.
    const DISPLAY_CONTROL *parent = ParentControl.Get();
    if (parent != nullptr)
        return parent->IsInteractive() || IsInteractive();
    return IsInteractive();
}

void DISPLAY_CONTROL::UpdateAnimation()
{
    for (INT32 index = 0; index < ChildControlTable.GetItemCount(); ++index)
        ChildControlTable[index]->UpdateAnimation();
}

// Lays out the parent first: a child's UpdateWorldRectangle reads the parent's world rectangle, so
// the children follow once this one is final. Returning for a missing edge also leaves the
// children as they were, whatever edges they have.
void DISPLAY_CONTROL::UpdateLayout()
{
    // A control that was never placed has no edges to lay out from.
    if (TopFunction.IsNull() || LeftFunction.IsNull() || BottomFunction.IsNull() || RightFunction.IsNull())
        return;
    // The local rectangle comes from the edges and the world one from the local one, so these two
    // calls keep this order.
    UpdateLocalRectangle();
    UpdateWorldRectangle();
    TopFunction->Evaluate();
    LeftFunction->Evaluate();
    BottomFunction->Evaluate();
    RightFunction->Evaluate();
    for (INT32 index = 0; index < ChildControlTable.GetItemCount(); ++index)
        ChildControlTable[index]->UpdateLayout();
}

// The two calls reach the children's layout and colour, but the children's own interface objects
// are not created here.
void DISPLAY_CONTROL::CreateInterfaceObjects()
{
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
}

// Overwrites the flag in the whole subtree, a focused child included. ProcessInput handles a
// parent before its children, so an interactive child sets its own colour again later in the same
// pass.
void DISPLAY_CONTROL::SetUseNonFocusColor(bool it_uses_non_focus_color)
{
    UseNonFocusColor = it_uses_non_focus_color;
    for (INT32 index = 0; index < ChildControlTable.GetItemCount(); ++index)
        ChildControlTable[index]->SetUseNonFocusColor(it_uses_non_focus_color);
}

RASTER_RGBA_REAL_PIXEL DISPLAY_CONTROL::GetModulateColor() const
{
    // Modulating by white changes nothing; the constructor's NonFocusColor scales red, green and
    // blue to 0.4 and keeps alpha.
    return UseNonFocusColor ? NonFocusColor : RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
}

// The colour is worked out on each call, so a change of UseNonFocusColor shows the next time the
// functor is called, without building the sprite again.
void DISPLAY_CONTROL::WriteModulateColor(MATH_VECTOR_4 &color)
{
    const RASTER_RGBA_REAL_PIXEL modulate_color = GetModulateColor();
    color =
        MATH_VECTOR_4(modulate_color.Red, modulate_color.Green, modulate_color.Blue, modulate_color.Alpha);
}

// The connection is bound to this very control, so the functor must not be called once the control
// is gone.
DISPLAY_CONTROL::COLOR_FUNCTOR DISPLAY_CONTROL::MakeModulateColorFunctor()
{
    return COLOR_FUNCTOR(new CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<DISPLAY_CONTROL, MATH_VECTOR_4>(
        this, GetCallableMethod<&DISPLAY_CONTROL::WriteModulateColor>()));
}

// Takes screen pixels with y growing downwards. The parent's world minimum is subtracted because
// UpdateWorldRectangle adds it back, so the parent must already be laid out for the result to land
// on the given place. Only the edges are written; the rectangles follow at the next UpdateLayout.
void DISPLAY_CONTROL::SetScreenRectangle(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right)
{
    const DISPLAY_CONTROL *parent = ParentControl.Get();
    MATH_VECTOR_2 origin(0.0f, 0.0f);
    if (parent != nullptr)
        origin = parent->LocalToWorldBoundingRectangle.Value.Minimum;
    // The top edge decides for all four: when it is missing or of another type, the whole set is
    // replaced before WriteEdges fills it.
    if (!IsBaseFunction(TopFunction))
    {
        TopFunction = new DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION;
        LeftFunction = new DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION;
        BottomFunction = new DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION;
        RightFunction = new DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION;
    }
    WriteEdges(top_left, bottom_right, origin);
}

// Turns fractions into pixels and flips y, so the top comes from Maximum.Y. A rectangle from
// (0.25, 0.5) to (0.5, 0.75) gives a top left at a quarter of SCREEN_WIDTH and of SCREEN_HEIGHT,
// and a bottom right at half of each.
void DISPLAY_CONTROL::GetLocalPixelRectangle(MATH_VECTOR_2 &top_left, MATH_VECTOR_2 &bottom_right) const
{
    const GEOMETRIC_RECTANGLE &rectangle = LocalToParentBoundingRectangle.Value;
    top_left = MATH_VECTOR_2(rectangle.Minimum.X * SCREEN_WIDTH,
                             SCREEN_HEIGHT - rectangle.Maximum.Y * SCREEN_HEIGHT);
    bottom_right = MATH_VECTOR_2(rectangle.Maximum.X * SCREEN_WIDTH,
                                 SCREEN_HEIGHT - rectangle.Minimum.Y * SCREEN_HEIGHT);
}

// The pixels are already relative to the parent, hence the zero origin. Unlike SetScreenRectangle
// this creates no edges, so nothing is written unless all four exist, and GetLocalPixelRectangle
// returns the new values only after UpdateLayout.
void DISPLAY_CONTROL::SetLocalPixelRectangle(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right)
{
    WriteEdges(top_left, bottom_right, MATH_VECTOR_2(0.0f, 0.0f));
}

void DISPLAY_CONTROL::WriteEdges(const MATH_VECTOR_2 &top_left, const MATH_VECTOR_2 &bottom_right,
                                 const MATH_VECTOR_2 &origin)
{
    if (TopFunction.IsNull() || LeftFunction.IsNull() || BottomFunction.IsNull() || RightFunction.IsNull())
        return;
    LeftFunction->SetValue(top_left.X * ONE_OVER_SCREEN_WIDTH - origin.X);
    // Pixel y runs down while edge y runs up, so y is subtracted from the height first. A bottom
    // at SCREEN_HEIGHT pixels thus becomes 0 minus the origin.
    TopFunction->SetValue((SCREEN_HEIGHT - top_left.Y) * ONE_OVER_SCREEN_HEIGHT - origin.Y);
    RightFunction->SetValue(bottom_right.X * ONE_OVER_SCREEN_WIDTH - origin.X);
    BottomFunction->SetValue((SCREEN_HEIGHT - bottom_right.Y) * ONE_OVER_SCREEN_HEIGHT - origin.Y);
}

// Detaches from the old parent, then links, joins the new parent's table and binds the edges.
// Giving the current parent again changes nothing, which keeps a second entry out of its child
// table.
void DISPLAY_CONTROL::SetParentControl(DISPLAY_CONTROL *parent)
{
    if (ParentControl.Get() == parent)
        return;
    // The old parent's table may have the last reference, which RemoveFromParent drops; this one
    // keeps the control alive until the new table holds it. With a null parent no table does, so
    // the control can be destroyed on return and the caller needs its own reference to go on using
    // it.
    const DISPLAY_CONTROL_REF self = HoldWhileWorking(this);
    if (ParentControl.Get() != nullptr)
        RemoveFromParent();
    ParentControl = parent;
    // Detaching is RemoveFromParent's work: a dead or null parent takes nothing.
    if (ParentControl.Get() == nullptr)
        return;
    parent->ChildControlTable.AppendItem(DISPLAY_CONTROL_REF(this));
    LocalToWorldBoundingRectangle.AddSupplier(parent->LocalToWorldBoundingRectangle);
    BindEdgesToParentRectangle(&parent->LocalToParentBoundingRectangle);
}

// A null rectangle unbinds the edges; edges that do not exist are skipped.
void DISPLAY_CONTROL::BindEdgesToParentRectangle(VARIABLE_RECTANGLE *rectangle)
{
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF *edges[] = {&TopFunction, &LeftFunction,
                                                                         &BottomFunction, &RightFunction};
    for (DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF *edge : edges)
    {
        if (edge->IsNull())
            continue;
        if (rectangle != nullptr)
            (*edge)->SetParentRectangle(*rectangle);
        else
            (*edge)->ParentRectangle.Unbind();
    }
}

void DISPLAY_CONTROL::RemoveFromParent()
{
    DISPLAY_CONTROL *parent = ParentControl.Get();
    if (parent == nullptr)
        return;
    const DISPLAY_CONTROL_REF self = HoldWhileWorking(this);
    DISPLAY_CONTROL_REF_ARRAY &children = parent->ChildControlTable;
    for (INT32 index = 0; index < children.GetItemCount(); ++index)
    {
        if (children[index].Get() == this)
        {
            // One item goes out and none comes in. This releases the parent's reference, so self
            // must still hold the control for the lines that follow.
            children.ReplaceRange(index, 1, 0, nullptr);
            break;
        }
    }
    // Nothing may stay bound to a parent no link keeps.
    BindEdgesToParentRectangle(nullptr);
    ParentControl.Reset();
}

// Borders count as inside: with X from 0.2 to 0.4, a point at 0.4 passes. After a miss or an empty
// rectangle the children are still asked, so a child reaching outside its parent makes the parent
// contain the point too. The point must be in the units of the world rectangle, screen fractions
// with y upwards.
bool DISPLAY_CONTROL::ContainsPoint(const MATH_VECTOR_2 &point) const
{
    const GEOMETRIC_RECTANGLE &rectangle = LocalToWorldBoundingRectangle.Value;
    if (!rectangle.ItIsEmpty && rectangle.Minimum.X <= point.X && point.X <= rectangle.Maximum.X &&
        rectangle.Minimum.Y <= point.Y && point.Y <= rectangle.Maximum.Y)
        return true;
    for (INT32 index = 0; index < ChildControlTable.GetItemCount(); ++index)
    {
        if (ChildControlTable[index]->ContainsPoint(point))
            return true;
    }
    return false;
}

// The callback receives the owner interface and this control ahead of the message itself, which is
// why SetMessageCallback stores the callback and the owner together.
void DISPLAY_CONTROL::SendMessage(DISPLAY_MESSAGE kind, INT32 first, INT32 second)
{
    MessageCallbackProcedure.Call(OwnerUserInterface.Get(), this, kind, first, second);
}

// The minimum takes the left and bottom edges and the maximum the right and top ones, because y
// grows upwards. All four edges are dereferenced here, so they must exist; UpdateLayout tests them
// before the call.
void DISPLAY_CONTROL::UpdateLocalRectangle()
{
    LocalToParentBoundingRectangle.Value =
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(LeftFunction->GetValue(), BottomFunction->GetValue()),
                            MATH_VECTOR_2(RightFunction->GetValue(), TopFunction->GetValue()));
    LocalToParentBoundingRectangle.SetItHasChanged();
}

// Shifts the local rectangle by the parent's world minimum, without scaling. A local (0.1, 0.1) to
// (0.3, 0.2) under a parent starting at (0.25, 0.5) becomes (0.35, 0.6) to (0.55, 0.7). Without a
// parent, local and world are the same.
void DISPLAY_CONTROL::UpdateWorldRectangle()
{
    const DISPLAY_CONTROL *parent = ParentControl.Get();
    const GEOMETRIC_RECTANGLE &local = LocalToParentBoundingRectangle.Value;
    if (parent == nullptr)
    {
        LocalToWorldBoundingRectangle.Value = local;
    }
    else
    {
        const MATH_VECTOR_2 &origin = parent->LocalToWorldBoundingRectangle.Value.Minimum;
        LocalToWorldBoundingRectangle.Value =
            GEOMETRIC_RECTANGLE(local.Minimum + origin, local.Maximum + origin);
    }
    LocalToWorldBoundingRectangle.SetItHasChanged();
}

// The name is looked up at once and not kept, so the result depends on the controls the interface
// can find at this moment. The other three directions work alike.
void DISPLAY_CONTROL::SetNavigateLeftControl(const PRIMITIVE_TEXT &name,
                                             const DISPLAY_USER_INTERFACE &user_interface)
{
    NavigateLeftControl = user_interface.FindControlByName(name);
}

void DISPLAY_CONTROL::SetNavigateRightControl(const PRIMITIVE_TEXT &name,
                                              const DISPLAY_USER_INTERFACE &user_interface)
{
    NavigateRightControl = user_interface.FindControlByName(name);
}

void DISPLAY_CONTROL::SetNavigateUpControl(const PRIMITIVE_TEXT &name,
                                           const DISPLAY_USER_INTERFACE &user_interface)
{
    NavigateUpControl = user_interface.FindControlByName(name);
}

void DISPLAY_CONTROL::SetNavigateDownControl(const PRIMITIVE_TEXT &name,
                                             const DISPLAY_USER_INTERFACE &user_interface)
{
    NavigateDownControl = user_interface.FindControlByName(name);
}

void DISPLAY_CONTROL::SetMessageCallback(const MESSAGE_CALLBACK &callback,
                                         DISPLAY_USER_INTERFACE *user_interface)
{
    MessageCallbackProcedure = callback;
    OwnerUserInterface = user_interface;
}

// A hidden control hides its whole subtree, whatever the children's own flags say. A parent
// renders before its children, and these in table order.
void DISPLAY_CONTROL::RenderTree(DISPLAY_CONTROL &control)
{
    if (!control.ItIsVisible)
        return;
    control.Render();
    for (INT32 index = 0; index < control.ChildControlTable.GetItemCount(); ++index)
        RenderTree(*control.ChildControlTable[index]);
}

// Searches depth first, a control before its children, and returns the first match; null when
// nothing in the subtree has the focus.
DISPLAY_CONTROL *DISPLAY_CONTROL::FindJoypadFocusControl(DISPLAY_CONTROL &control)
{
    if (control.ItHasJoypadFocus)
        return &control;
    for (INT32 index = 0; index < control.ChildControlTable.GetItemCount(); ++index)
    {
        if (DISPLAY_CONTROL *found = FindJoypadFocusControl(*control.ChildControlTable[index]))
            return found;
    }
    return nullptr;
}

// A control that takes no input itself still passes it on to its children. The child count is read
// again on each turn, since a handler may change the table.
void DISPLAY_CONTROL::ProcessInput(DISPLAY_CONTROL &control, DISPLAY_INPUT_DATA &input)
{
    if (control.IsInteractive())
        control.ProcessInteractiveInput(input);
    for (INT32 index = 0; index < control.ChildControlTable.GetItemCount(); ++index)
    {
        // A handler may change the tree: the child is held while it works.
        const DISPLAY_CONTROL_REF child = control.ChildControlTable[index];
        ProcessInput(*child, input);
    }
}

// Without a neighbour the focus stays here, which ProcessInteractiveInput then sees in
// ItHasJoypadFocus.
void DISPLAY_CONTROL::MoveFocusTo(const DISPLAY_CONTROL_LINK &neighbour)
{
    DISPLAY_CONTROL *control = neighbour.Get();
    if (control == nullptr)
        return;
    control->SetJoypadFocus(true);
    SetJoypadFocus(false);
}

// Lets the handlers work first, then settles the pointer's side and last the joypad's. The order
// matters for the colour: the pointer part may dim a focused control, and the joypad part at the
// end lights it again.
void DISPLAY_CONTROL::ProcessInteractiveInput(DISPLAY_INPUT_DATA &input)
{
    const bool pointer_is_handled = HandlePointerInput(input);
    PointerIsOver = false;
    // Asked before the pointer part below can clear the focus.
    const bool joypad_is_handled = ItHasJoypadFocus ? HandleJoypadInput(input) : false;
    if (ContainsPoint(input.PointerPosition))
    {
        PointerIsOver = true;
        SetUseNonFocusColor(false);
        // A pointer handler that returns false suppresses the click message; a joypad handler that
        // returns false does the same for validate and navigation below.
        if (pointer_is_handled && input.PointerButtonWasClicked[0])
            SendMessage(DISPLAY_MESSAGE_Activated, 0, 0);
    }
    else
    {
        // A pointer leaving takes the focus without undimming.
        if (input.PointerHasMoved)
        {
            PointerIsOver = false;
            ItHasJoypadFocus = false;
        }
        SetUseNonFocusColor(true);
    }
    // The pass ends here without focus, and a control under the pointer keeps its full colour.
    if (!ItHasJoypadFocus)
    {
        if (!PointerIsOver)
            SetUseNonFocusColor(true);
        return;
    }
    if (!joypad_is_handled)
        return;
    if (input.ValidateIsJustReleased)
        SendMessage(DISPLAY_MESSAGE_Activated, 0, 0);
    if (input.HorizontalDirection == -1)
        MoveFocusTo(NavigateLeftControl);
    else if (input.HorizontalDirection == 1)
        MoveFocusTo(NavigateRightControl);
    if (input.VerticalDirection == -1)
        MoveFocusTo(NavigateDownControl);
    else if (input.VerticalDirection == 1)
        MoveFocusTo(NavigateUpControl);
    // Still focused, for instance because no direction was given or no neighbour lies that way:
    // the dimming from the pointer part is undone.
    if (ItHasJoypadFocus)
    {
        SetUseNonFocusColor(false);
        return;
    }
    // The focus moved on: a control visited later must not act on the same press.
    SetUseNonFocusColor(true);
    // Say the focus moves right from one control to a second that the walk visits later. With
    // HorizontalDirection still 1, the second would hand the focus to its own right neighbour in
    // the same pass; with 0 it keeps it.
    input.ValidateIsJustPressed = false;
    input.ValidateIsJustReleased = false;
    input.HorizontalDirection = 0;
    input.VerticalDirection = 0;
    PointerIsOver = false;
}

META_DEFINE_CLASS_BUILDER(DISPLAY_CONTROL)

void DISPLAY_CONTROL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_CONTROL", sizeof(DISPLAY_CONTROL), META_OBJECT::GetStaticMetaType());
}

// Reads the general keys in whatever order they come and moves the cursor past each one it knows.
// At an unknown key it returns with the cursor still on that key, so the caller can continue from
// there.
void DISPLAY_CONTROL::ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list,
                                    DISPLAY_USER_INTERFACE &user_interface, INT32 &cursor)
{
    while (key_list.IsInside(cursor))
    {
        if (key_list.HasLastPartBeginningWith(cursor, "HasJoypadFocus"))
        {
            ItHasJoypadFocus = key_list.GetBool(cursor);
            SetUseNonFocusColor(!ItHasJoypadFocus);
            ++cursor;
        }
        else if (key_list.GetText(cursor).HasSuffixCharacters("NAVIGATION\\"))
        {
            // The section's keys are those at least as deep as its first one; they end the general keys.
            ++cursor;
            if (!key_list.IsInside(cursor))
                return;
            // If the first key has 5 parts, keys with 5 or more belong to the section and the
            // first with 4 ends it, with the cursor left on that one.
            const INT32 part_count = key_list.GetPartCount(cursor);
            do
            {
                const PRIMITIVE_TEXT name = key_list.GetText(cursor);
                if (key_list.HasLastPartBeginningWith(cursor, "Left"))
                    SetNavigateLeftControl(name, user_interface);
                else if (key_list.HasLastPartBeginningWith(cursor, "Right"))
                    SetNavigateRightControl(name, user_interface);
                else if (key_list.HasLastPartBeginningWith(cursor, "Up"))
                    SetNavigateUpControl(name, user_interface);
                else if (key_list.HasLastPartBeginningWith(cursor, "Down"))
                    SetNavigateDownControl(name, user_interface);
                // Keys of the section that name no direction are passed over, while an unknown
                // general key stops the reading.
                ++cursor;
            } while (key_list.IsInside(cursor) && key_list.GetPartCount(cursor) >= part_count);
            return;
        }
        else if (key_list.HasLastPartBeginningWith(cursor, "NonFocusColor"))
        {
            NonFocusColor = key_list.GetColor(cursor);
            ++cursor;
        }
        else
            return;
    }
}

// Registers each row of the table as a persistent attribute, so a further persistent field needs a
// row whose offset and type belong to the same member. PointerIsOver has no row:
// ProcessInteractiveInput sets it anew on each pass.
void DISPLAY_CONTROL::RegisterMetaMembers(META_TYPE &type)
{
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *bool_type = GetStaticMetaTypeOf<bool>();
    META_TYPE *rectangle_type = VARIABLE_RECTANGLE::GetStaticMetaType();
    META_TYPE *function_type = DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF::GetStaticMetaType();
    META_TYPE *link_type = DISPLAY_CONTROL_LINK::GetStaticMetaType();
    const ATTRIBUTE attributes[] = {
        {"LocalToParentBoundingRectangle", META_FIELD_OFFSET(DISPLAY_CONTROL, LocalToParentBoundingRectangle),
         rectangle_type},
        {"LocalToWorldBoundingRectangle", META_FIELD_OFFSET(DISPLAY_CONTROL, LocalToWorldBoundingRectangle),
         rectangle_type},
        {"TopFunction", META_FIELD_OFFSET(DISPLAY_CONTROL, TopFunction), function_type},
        {"LeftFunction", META_FIELD_OFFSET(DISPLAY_CONTROL, LeftFunction), function_type},
        {"BottomFunction", META_FIELD_OFFSET(DISPLAY_CONTROL, BottomFunction), function_type},
        {"RightFunction", META_FIELD_OFFSET(DISPLAY_CONTROL, RightFunction), function_type},
        {"ItIsVisible", META_FIELD_OFFSET(DISPLAY_CONTROL, ItIsVisible), bool_type},
        {"ItHasJoypadFocus", META_FIELD_OFFSET(DISPLAY_CONTROL, ItHasJoypadFocus), bool_type},
        {"UseNonFocusColor", META_FIELD_OFFSET(DISPLAY_CONTROL, UseNonFocusColor), bool_type},
        {"DisableInput", META_FIELD_OFFSET(DISPLAY_CONTROL, DisableInput), bool_type},
        {"ParentControl", META_FIELD_OFFSET(DISPLAY_CONTROL, ParentControl), link_type},
        {"ChildControlTable", META_FIELD_OFFSET(DISPLAY_CONTROL, ChildControlTable),
         DISPLAY_CONTROL_REF_ARRAY::GetStaticMetaType()},
        {"Name", META_FIELD_OFFSET(DISPLAY_CONTROL, Name), PRIMITIVE_TEXT::GetStaticMetaType()},
        {"MessageCallbackProcedure", META_FIELD_OFFSET(DISPLAY_CONTROL, MessageCallbackProcedure),
         MESSAGE_CALLBACK::GetStaticMetaType()},
        {"OwnerUserInterface", META_FIELD_OFFSET(DISPLAY_CONTROL, OwnerUserInterface),
         DISPLAY_USER_INTERFACE_LINK::GetStaticMetaType()},
        {"NavigateLeftControl", META_FIELD_OFFSET(DISPLAY_CONTROL, NavigateLeftControl), link_type},
        {"NavigateRightControl", META_FIELD_OFFSET(DISPLAY_CONTROL, NavigateRightControl), link_type},
        {"NavigateUpControl", META_FIELD_OFFSET(DISPLAY_CONTROL, NavigateUpControl), link_type},
        {"NavigateDownControl", META_FIELD_OFFSET(DISPLAY_CONTROL, NavigateDownControl), link_type},
        {"NonFocusColor", META_FIELD_OFFSET(DISPLAY_CONTROL, NonFocusColor),
         GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>()},
    };
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
