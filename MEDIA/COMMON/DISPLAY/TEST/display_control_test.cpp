/*
 * Checks the control tree: placement in pixels, layout, edge functions, hit tests, dimming, change
 * of parent, lifetime and messages. Placement writes four edge values relative to the parent's
 * world rectangle, and UpdateLayout turns them into the local and world rectangles, so tests lay
 * out a tree before they read it. World coordinates are fractions of a 640 by 480 screen with Y
 * growing upward. A parent holds its children by reference, while a child's view of its parent, a
 * callback's receiver and a control's owner are links that read as null once the object is gone.
 */
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_control_positioning_function_other_position_offset.h"
#include "MEDIA/COMMON/DISPLAY/display_control_positioning_function_relative_to_size.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A control placed at the pixel corners under the parent (none when null), laid out.
DISPLAY_CONTROL_REF MakeControl(DISPLAY_CONTROL *parent, REAL32 x1, REAL32 y1, REAL32 x2, REAL32 y2)
{
    DISPLAY_CONTROL_REF control(new DISPLAY_CONTROL);
    // The parent comes before the placement, because screen pixels are turned into edges by
    // subtracting the parent's world position. For the same reason the parent must already be laid
    // out.
    if (parent != nullptr)
        control->SetParentControl(parent);
    control->SetScreenRectangle(MATH_VECTOR_2(x1, y1), MATH_VECTOR_2(x2, y2));
    // Laid out at once, so that the control can itself serve as the parent of the next one.
    control->UpdateLayout();
    return control;
}

// Left, bottom, right, top of the rectangle.
std::vector<REAL32> GetEdges(const VARIABLE_RECTANGLE &rectangle)
{
    const GEOMETRIC_RECTANGLE &value = rectangle.Value;
    // Y grows upward, so the minimum is the bottom edge and the maximum the top.
    return {value.Minimum.X, value.Minimum.Y, value.Maximum.X, value.Maximum.Y};
}

// The expected list needs four values, in the order of GetEdges.
void ExpectEdges(const VARIABLE_RECTANGLE &rectangle, const std::vector<REAL32> &expected, const char *name)
{
    const std::vector<REAL32> edges = GetEdges(rectangle);
    for (size_t index = 0; index < 4; ++index)
        EXPECT_NEAR(edges[index], expected[index], 1e-6f) << name << " edge " << index;
}
} // namespace

// Follows pixels into edge values, through the layout into world rectangles and back into pixels.
TEST(DisplayControl, ScreenRectanglesLandInTheWorldFrameAndFollowTheirParent)
{
    // The full 640 by 480 screen is the unit square, and without a parent the local and world
    // rectangles agree.
    DISPLAY_CONTROL_REF root = MakeControl(nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
    ExpectEdges(root->LocalToParentBoundingRectangle, {0.0f, 0.0f, 1.0f, 1.0f}, "root local");
    ExpectEdges(root->LocalToWorldBoundingRectangle, {0.0f, 0.0f, 1.0f, 1.0f}, "root world");
    MATH_VECTOR_2 top_left, bottom_right;
    root->GetLocalPixelRectangle(top_left, bottom_right);
    EXPECT_EQ(top_left, MATH_VECTOR_2(0.0f, 0.0f));
    EXPECT_EQ(bottom_right, MATH_VECTOR_2(640.0f, 480.0f));

    // A parent whose world rectangle starts at left 0.25, bottom 0.5.
    DISPLAY_CONTROL_REF parent = MakeControl(root.Get(), 160.0f, 0.0f, 480.0f, 240.0f);
    // These are pixels of the screen, not of the parent, so the child may start to the left of its
    // parent.
    DISPLAY_CONTROL_REF child = MakeControl(parent.Get(), 100.0f, 100.0f, 200.0f, 150.0f);
    // 100 / 640 is 0.15625, less the parent's left of 0.25 gives -0.09375: edges may be negative.
    EXPECT_NEAR(child->LeftFunction->GetValue(), 100.0f / 640.0f - 0.25f, 1e-6f);
    // Pixel row 100 is 380 rows above the bottom, so the top is 380 / 480 = 0.79167, less the
    // parent's bottom of 0.5.
    EXPECT_NEAR(child->TopFunction->GetValue(), 380.0f / 480.0f - 0.5f, 1e-6f);
    // Laying out the parent reaches the child as well; the child's own UpdateLayout is not called.
    parent->UpdateLayout();
    ExpectEdges(child->LocalToWorldBoundingRectangle, {0.15625f, 0.6875f, 0.3125f, 0.7916667f},
                "child world");

    // Moving the parent moves the child by as much; the root lays out the whole tree.
    parent->SetScreenRectangle(MATH_VECTOR_2(320.0f, 0.0f), MATH_VECTOR_2(480.0f, 240.0f));
    // The parent's left goes from 0.25 to 0.5, so the child's left goes from 0.15625 to 0.40625.
    // Its edge values are untouched; only the layout has to run again.
    root->UpdateLayout();
    ExpectEdges(child->LocalToWorldBoundingRectangle, {0.40625f, 0.6875f, 0.5625f, 0.7916667f},
                "moved child");

    // Pixel rectangles are written and read without the parent's offset.
    child->SetLocalPixelRectangle(MATH_VECTOR_2(64.0f, 240.0f), MATH_VECTOR_2(128.0f, 480.0f));
    child->UpdateLayout();
    // Rows 240 to 480 become 0.5 down to 0, and columns 64 to 128 become 0.1 to 0.2, with nothing
    // subtracted for the parent.
    ExpectEdges(child->LocalToParentBoundingRectangle, {0.1f, 0.0f, 0.2f, 0.5f}, "pixel rectangle");
    child->GetLocalPixelRectangle(top_left, bottom_right);
    EXPECT_NEAR(top_left.X, 64.0f, 1e-4f);
    EXPECT_NEAR(top_left.Y, 240.0f, 1e-4f);
    EXPECT_NEAR(bottom_right.X, 128.0f, 1e-4f);
    EXPECT_NEAR(bottom_right.Y, 480.0f, 1e-4f);

    // A control that was never placed is not laid out and changes nothing.
    DISPLAY_CONTROL_REF unplaced(new DISPLAY_CONTROL);
    unplaced->UpdateLayout();
    unplaced->SetLocalPixelRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 1.0f));
    EXPECT_TRUE(unplaced->LocalToWorldBoundingRectangle.Value.ItIsEmpty);
}

// A layout reads the value an edge function has stored and only then lets it compute a new one, so
// a dependent edge needs a second layout. The test also fixes when placement replaces edge
// functions.
TEST(DisplayControl, EdgeFunctionsShowOneLayoutLateAndOnlyTheBaseTypeSurvivesPlacement)
{
    DISPLAY_CONTROL_REF control = MakeControl(nullptr, 0.0f, 0.0f, 320.0f, 240.0f);
    COUNTED_REF_TO_<DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET> offset(
        new DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET);
    // The offset refers to the left edge function itself, so it sees the later change of that
    // function's value.
    offset->OtherPosition = control->LeftFunction;
    offset->Offset = 0.25f;
    // A stored value unlike the computed one shows which of the two a layout used.
    offset->SetValue(0.9f);
    control->RightFunction = offset.Get();
    control->LeftFunction->SetValue(0.125f);

    control->UpdateLayout();
    EXPECT_FLOAT_EQ(control->LocalToWorldBoundingRectangle.Value.Maximum.X, 0.9f) << "the stored value first";
    // The first layout computed 0.125 + 0.25 = 0.375 after using 0.9; this one uses it.
    control->UpdateLayout();
    EXPECT_FLOAT_EQ(control->LocalToWorldBoundingRectangle.Value.Maximum.X, 0.375f)
        << "then left plus offset";

    COUNTED_REF_TO_<DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE> relative(
        new DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE);
    relative->WhichSize = 1;
    relative->ScaleValue = 2.0f;
    relative->SetValue(0.75f);
    // Unlike the offset function, evaluating this one leaves the stored 0.75 alone, whatever its
    // size and scale.
    relative->Evaluate();
    EXPECT_FLOAT_EQ(relative->GetValue(), 0.75f) << "a relative-to-size edge keeps its stored value";

    // Placement keeps base edges and replaces edges of any other type, all four.
    const DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION *base_top = control->TopFunction.Get();
    // The top edge is still of the base type, so placement keeps all four function objects, even
    // the right one, which is of another type.
    control->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(64.0f, 48.0f));
    EXPECT_EQ(control->TopFunction.Get(), base_top);
    EXPECT_EQ(control->RightFunction.Get(), offset.Get()) << "only the top edge's type is looked at";
    // With another type on the top edge, the next placement makes new base functions for all four
    // edges and drops both the relative and the offset one.
    control->TopFunction = relative.Get();
    control->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(64.0f, 48.0f));
    const DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF edges[] = {
        control->TopFunction, control->LeftFunction, control->BottomFunction, control->RightFunction};
    for (const DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF &edge : edges)
        EXPECT_EQ(edge->GetMetaType(),
                  DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::GetStaticMetaType());
    EXPECT_NE(control->TopFunction.Get(), relative.Get());
    EXPECT_NE(control->RightFunction.Get(), offset.Get());
    control->UpdateLayout();
    // 64 / 640 gives the right edge 0.1, and (480 - 48) / 480 gives the bottom edge 0.9.
    ExpectEdges(control->LocalToWorldBoundingRectangle, {0.0f, 0.9f, 0.1f, 1.0f}, "new edges");
}

// The parent covers 0 to 0.5 across and 0.5 to 1 upward, its edges included. The child lies wholly
// outside, at 0.75 to 1 across and 0 to 0.25 upward, yet a point over it counts for the parent.
TEST(DisplayControl, HitTestsIncludeEdgesAndChildrenOutsideTheParent)
{
    DISPLAY_CONTROL_REF parent = MakeControl(nullptr, 0.0f, 0.0f, 320.0f, 240.0f);
    DISPLAY_CONTROL_REF child = MakeControl(parent.Get(), 480.0f, 360.0f, 640.0f, 480.0f);
    const struct
    {
        const char *Name;
        MATH_VECTOR_2 Point;
        bool Contained;
    } cases[] = {
        {"inside", {0.25f, 0.75f}, true},
        {"left edge", {0.0f, 0.75f}, true},
        {"top right corner", {0.5f, 1.0f}, true},
        {"bottom edge", {0.25f, 0.5f}, true},
        {"just right", {0.5001f, 0.75f}, false},
        {"just below", {0.25f, 0.4999f}, false},
        {"over the child outside the parent", {0.9f, 0.1f}, true},
    };
    for (const auto &test_case : cases)
        EXPECT_EQ(parent->ContainsPoint(test_case.Point), test_case.Contained) << test_case.Name;
    // A control without a layout has an empty rectangle, which contains no point, not even the
    // origin.
    EXPECT_FALSE(DISPLAY_CONTROL().ContainsPoint(MATH_VECTOR_2(0.0f, 0.0f))) << "never laid out";
}

// SetUseNonFocusColor goes down through the subtree. A change of focus, in either direction, takes
// the dimming off the control and what is below it, but not off its parent.
TEST(DisplayControl, DimmingCoversTheSubtreeAndAFocusChangeUndimsIt)
{
    DISPLAY_CONTROL_REF root = MakeControl(nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
    DISPLAY_CONTROL_REF child = MakeControl(root.Get(), 0.0f, 0.0f, 64.0f, 48.0f);
    DISPLAY_CONTROL_REF grandchild = MakeControl(child.Get(), 0.0f, 0.0f, 32.0f, 24.0f);
    EXPECT_EQ(root->NonFocusColor, RASTER_RGBA_REAL_PIXEL(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(grandchild->GetModulateColor(), RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));

    // Built without the focus, the tree is dimmed; the focused control is not.
    child->ItHasJoypadFocus = true;
    root->CreateInterfaceObjects();
    // The child is built after the root and has the focus, so it and the grandchild end up
    // undimmed while the root stays dimmed.
    child->CreateInterfaceObjects();
    EXPECT_TRUE(root->UseNonFocusColor);
    EXPECT_FALSE(child->UseNonFocusColor);
    EXPECT_FALSE(grandchild->UseNonFocusColor);

    root->SetUseNonFocusColor(true);
    EXPECT_TRUE(grandchild->UseNonFocusColor);
    // While dimmed, a control is drawn with its NonFocusColor, here the default grey, instead of
    // white.
    EXPECT_EQ(grandchild->GetModulateColor(), RASTER_RGBA_REAL_PIXEL(0.4f, 0.4f, 0.4f, 1.0f));
    for (const bool focus : {true, false})
    {
        // Dimmed again in each pass; otherwise the second would start undimmed and prove nothing.
        root->SetUseNonFocusColor(true);
        child->SetJoypadFocus(focus);
        EXPECT_EQ(child->ItHasJoypadFocus, focus);
        EXPECT_FALSE(child->UseNonFocusColor) << focus;
        EXPECT_FALSE(grandchild->UseNonFocusColor) << focus;
        EXPECT_TRUE(root->UseNonFocusColor) << "the parent keeps its dimming";
    }
}

// Moving a control takes it out of the former parent's table, appends it to the new one's and
// binds its four edges to the new parent's rectangle.
TEST(DisplayControl, ReparentingMovesTheControlToTheEndOfTheNewParent)
{
    DISPLAY_CONTROL_REF first = MakeControl(nullptr, 0.0f, 0.0f, 320.0f, 480.0f);
    DISPLAY_CONTROL_REF second = MakeControl(nullptr, 320.0f, 0.0f, 640.0f, 480.0f);
    DISPLAY_CONTROL_REF other = MakeControl(second.Get(), 0.0f, 0.0f, 10.0f, 10.0f);
    // A plain pointer, so the only reference comes from the parent and the counts below show
    // ownership directly. The test must not delete it.
    DISPLAY_CONTROL *moved = new DISPLAY_CONTROL;
    moved->SetParentControl(first.Get());
    moved->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(10.0f, 10.0f));
    DISPLAY_CONTROL_REF last = MakeControl(first.Get(), 0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_EQ(first->ChildControlTable.GetItemCount(), 2);
    EXPECT_EQ(moved->GetReferenceCount(), 1) << "only the parent holds it";

    moved->SetParentControl(first.Get());
    EXPECT_EQ(first->ChildControlTable.GetItemCount(), 2) << "the same parent changes nothing";
    // Still at index 0, before the later sibling; removing and appending it again would have put
    // it at index 1.
    EXPECT_EQ(first->ChildControlTable[0].Get(), moved);

    // Counted before the move, since the child already under this parent has its own bindings.
    const INT32 bindings = second->LocalToParentBoundingRectangle.GetBindingCount();
    moved->SetParentControl(second.Get());
    ASSERT_EQ(first->ChildControlTable.GetItemCount(), 1);
    EXPECT_EQ(first->ChildControlTable[0].Get(), last.Get());
    ASSERT_EQ(second->ChildControlTable.GetItemCount(), 2);
    EXPECT_EQ(second->ChildControlTable[0].Get(), other.Get());
    EXPECT_EQ(second->ChildControlTable[1].Get(), moved);
    EXPECT_EQ(moved->GetParentControl(), second.Get());
    EXPECT_EQ(moved->GetReferenceCount(), 1) << "held through the move, then released";
    EXPECT_EQ(second->LocalToParentBoundingRectangle.GetBindingCount(), bindings + 4) << "the four edges";

    // This reference is taken before the removal, because the parent holds the only other one and
    // letting go of it would destroy the control.
    const DISPLAY_CONTROL_REF held(moved);
    moved->RemoveFromParent();
    EXPECT_EQ(second->ChildControlTable.GetItemCount(), 1);
    EXPECT_EQ(moved->GetParentControl(), nullptr);
    // The reference left is the one held here; the parent gave up its own.
    EXPECT_EQ(moved->GetReferenceCount(), 1);
    EXPECT_EQ(second->LocalToParentBoundingRectangle.GetBindingCount(), bindings)
        << "the edges let go of the former parent";
}

// A child must not reach through its parent link or its edge bindings once the parent is gone. The
// two cases differ in whether the control is still a child when that happens.
TEST(DisplayControl, AControlOutlivingItsParentsIsLaidOutAndReleasedSafely)
{
    // Each case ends with the moved control held only by the test while its parents are gone;
    // the sanitizers see any touch of freed memory.
    struct CASE
    {
        const char *Name;
        bool ItIsRemovedFirst;
    };
    const CASE cases[] = {{"moved, then both parents released", false},
                          {"moved and taken out, then both parents released", true}};
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        DISPLAY_CONTROL_REF first = MakeControl(nullptr, 0.0f, 0.0f, 320.0f, 480.0f);
        DISPLAY_CONTROL_REF second = MakeControl(nullptr, 320.0f, 0.0f, 640.0f, 480.0f);
        DISPLAY_CONTROL_REF moved = MakeControl(first.Get(), 10.0f, 20.0f, 74.0f, 68.0f);
        // Moved once before the release, so both a former and a current parent could have left
        // something behind in the control.
        moved->SetParentControl(second.Get());
        ASSERT_EQ(moved->GetParentControl(), second.Get());
        if (test_case.ItIsRemovedFirst)
            moved->RemoveFromParent();
        first.Reset();
        second.Reset();
        // Null in both cases, whether RemoveFromParent or the parent's own end cut the link.
        EXPECT_EQ(moved->GetParentControl(), nullptr);
        moved->UpdateLayout();
        // Without a parent the world rectangle is the local one.
        EXPECT_EQ(GetEdges(moved->LocalToWorldBoundingRectangle),
                  GetEdges(moved->LocalToParentBoundingRectangle));
        // The last reference goes while both parents are already gone, so the control's destructor
        // runs without them too.
        moved.Reset();
    }
}

namespace
{
// An owner that records the messages its controls send.
class MESSAGE_RECEIVER : public META_OBJECT
{
public:
    // Owner and Control are plain pointers that keep nothing alive; compare them, but do not
    // follow them after the object may have been released.
    struct MESSAGE
    {
        DISPLAY_USER_INTERFACE *Owner;
        DISPLAY_CONTROL *Control;
        INT32 Kind, First, Second;
    };
    void Receive(DISPLAY_USER_INTERFACE *owner, DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &kind,
                 INT32 first, INT32 second)
    {
        MessageArray.push_back({owner, control, kind, first, second});
    }
    std::vector<MESSAGE> MessageArray;
};
} // namespace

// SendMessage takes a control through four states in turn: no callback, receiver and owner alive,
// owner gone, receiver gone.
TEST(DisplayControl, MessagesReachTheCallbackWithTheOwnerWhileBothLive)
{
    DISPLAY_CONTROL_REF control(new DISPLAY_CONTROL);
    // With no callback set, sending does nothing.
    control->SendMessage(DISPLAY_MESSAGE_Activated, 0, 0);

    COUNTED_REF_TO_<MESSAGE_RECEIVER> receiver(new MESSAGE_RECEIVER);
    DISPLAY_USER_INTERFACE_REF owner(new DISPLAY_USER_INTERFACE);
    control->SetMessageCallback(
        DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(receiver.Get(), &MESSAGE_RECEIVER::Receive),
        owner.Get());
    // Two different numbers are sent, so a swap of the arguments on the way would show.
    control->SendMessage(DISPLAY_MESSAGE_SelectionMoved, 3, 4);
    ASSERT_EQ(receiver->MessageArray.size(), 1u);
    const MESSAGE_RECEIVER::MESSAGE &message = receiver->MessageArray[0];
    EXPECT_EQ(message.Owner, owner.Get());
    EXPECT_EQ(message.Control, control.Get());
    EXPECT_EQ(message.Kind, 1);
    EXPECT_EQ(message.First, 3);
    EXPECT_EQ(message.Second, 4);
    EXPECT_EQ(receiver->GetReferenceCount(), 1) << "the callback only links its receiver";
    EXPECT_EQ(owner->GetReferenceCount(), 1) << "the control only links its owner";

    owner.Reset();
    // The message still arrives without its owner; only the owner argument becomes null.
    control->SendMessage(DISPLAY_MESSAGE_Activated, 0, 0);
    ASSERT_EQ(receiver->MessageArray.size(), 2u);
    EXPECT_EQ(receiver->MessageArray[1].Owner, nullptr) << "a dead owner reads as none";

    MESSAGE_RECEIVER *gone = receiver.Get();
    // The link keeps nothing alive and reads null after the object's end, which shows below that
    // no other reference to the receiver was left.
    const COUNTED_LINK_TO_<MESSAGE_RECEIVER> link(gone);
    receiver.Reset();
    // The callback's receiver is gone, so this message must go nowhere, without touching the freed
    // object.
    control->SendMessage(DISPLAY_MESSAGE_Activated, 0, 0);
    EXPECT_EQ(link.Get(), nullptr);
}
