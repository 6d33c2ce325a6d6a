/*
 * Drives a small tree of recording controls with hand-made input records and checks focus,
 * dimming, pointer handling, activation messages and the shown list. The controls append a line to
 * the global Trace on layout, input and animation, so a test can compare the order of a whole
 * frame with an expected list. The fixture builds the tree afresh for each of its tests and
 * empties the trace last, while the later tests build their own interfaces. Those that use the
 * static shown list must take their interfaces out of it again, because the list outlives a test.
 */
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the test controls saw, in order, for the whole tree.
std::vector<std::string> Trace;

// A control that leaves its layouts, handler calls and animations in the trace; interactive or
// not.
class TRACING_CONTROL : public DISPLAY_CONTROL
{
public:
    explicit TRACING_CONTROL(bool it_is_interactive) : ItIsInteractive(it_is_interactive) {}
    bool IsInteractive() const override { return ItIsInteractive; }
    // The line is pushed before the base call, so whatever the base call sets off is traced after
    // it.
    void UpdateLayout() override
    {
        Trace.push_back(std::string("layout ") + Name.GetCharacters());
        DISPLAY_CONTROL::UpdateLayout();
    }
    void UpdateAnimation() override
    {
        Trace.push_back(std::string("animation ") + Name.GetCharacters());
        DISPLAY_CONTROL::UpdateAnimation();
    }
    // Keeps the position and the move flag as the interface passed them on, which lets a test tell
    // a cleared pointer part from a real one. Neither this handler nor the pad one calls the base
    // class, so the activations seen in the tests are sent from outside these two handlers.
    bool HandlePointerInput(DISPLAY_INPUT_DATA &input) override
    {
        Trace.push_back(std::string("pointer ") + Name.GetCharacters());
        SeenPosition = input.PointerPosition;
        SeenPointerMove = input.PointerHasMoved;
        return true;
    }
    bool HandleJoypadInput(DISPLAY_INPUT_DATA &) override
    {
        Trace.push_back(std::string("joypad ") + Name.GetCharacters());
        return true;
    }

    bool ItIsInteractive;
    // Starts outside the normalized 0 to 1 range, so that a recorded (0, 0) proves the handler ran
    // with a cleared position.
    MATH_VECTOR_2 SeenPosition{-1.0f, -1.0f};
    bool SeenPointerMove = false;
};

// An owner counting activations per control name.
class ACTIVATION_RECEIVER : public META_OBJECT
{
public:
    void Receive(DISPLAY_USER_INTERFACE *, DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &kind, INT32 first,
                 INT32 second)
    {
        // One message becomes the control's name, the kind and the two numbers, parted by spaces:
        // an activation of A reads "A 0 0 0".
        Messages.push_back(std::string(control->Name.GetCharacters()) + " " + std::to_string(kind) + " " +
                           std::to_string(first) + " " + std::to_string(second));
    }
    std::vector<std::string> Messages;
};

// A screen of three buttons A (top left), B (top right) and C (below A) and a panel P at the
// bottom right, under a root covering the screen; A goes right to B and down to C, B left to A.
// A has the focus.
class DisplayUserInterfaceInputTest : public testing::Test
{
protected:
    // The interface must exist before Add, which appends to its table, and the root before the
    // others, which take it as parent. The interface objects are created and the callback is set
    // once the tree is complete.
    void SetUp() override
    {
        Trace.clear();
        Interface = new DISPLAY_USER_INTERFACE;
        Root = Add("ROOT", false, nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
        Interface->RootControl = Root;
        A = Add("A", true, Root, 0.0f, 0.0f, 200.0f, 100.0f);
        B = Add("B", true, Root, 300.0f, 0.0f, 500.0f, 100.0f);
        C = Add("C", true, Root, 0.0f, 200.0f, 200.0f, 300.0f);
        P = Add("P", false, Root, 400.0f, 300.0f, 600.0f, 400.0f);
        A->NavigateRightControl = B;
        A->NavigateDownControl = C;
        B->NavigateLeftControl = A;
        // The flag is set directly, without going through the interface, so no dimming is asked
        // for here.
        A->ItHasJoypadFocus = true;
        Interface->CreateInterfaceObjects();
        Receiver = new ACTIVATION_RECEIVER;
        Interface->SetMessageCallback(
            DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(Receiver.Get(), &ACTIVATION_RECEIVER::Receive));
        // Drops whatever the setup itself traced, so a test's expected list starts at its first
        // frame.
        Trace.clear();
    }

    // Puts a new control at the end of the table, under the parent if there is one, and gives it a
    // rectangle in pixels of the 640 x 480 screen with y growing downwards. The table takes the
    // reference; the pointer returned is a plain one and must not be used once the control has
    // been removed.
    TRACING_CONTROL *Add(const char *name, bool it_is_interactive, DISPLAY_CONTROL *parent, REAL32 x1,
                         REAL32 y1, REAL32 x2, REAL32 y2)
    {
        TRACING_CONTROL *control = new TRACING_CONTROL(it_is_interactive);
        control->Name = name;
        Interface->ControlTable.AppendItem(DISPLAY_CONTROL_REF(control));
        if (parent != nullptr)
            control->SetParentControl(parent);
        control->SetScreenRectangle(MATH_VECTOR_2(x1, y1), MATH_VECTOR_2(x2, y2));
        return control;
    }

    // The names of the focused controls, in table order.
    std::string GetFocus() const
    {
        // Several controls can have the focus at once, so the names are run together: "BC" means
        // both B and C, an empty string means none.
        std::string names;
        for (INT32 index = 0; index < Interface->ControlTable.GetItemCount(); ++index)
            if (Interface->ControlTable[index]->ItHasJoypadFocus)
                names += Interface->ControlTable[index]->Name.GetCharacters();
        return names;
    }
    // The names of the dimmed interactive controls, in table order.
    std::string GetDimmed() const
    {
        std::string names;
        // Only interactive controls are asked, so ROOT and P never show up in the result.
        for (INT32 index = 0; index < Interface->ControlTable.GetItemCount(); ++index)
            if (Interface->ControlTable[index]->IsInteractive() &&
                Interface->ControlTable[index]->UseNonFocusColor)
                names += Interface->ControlTable[index]->Name.GetCharacters();
        return names;
    }

    // Builds a pad record: horizontal 1 is right and -1 left, vertical 1 is up and -1 down. The
    // rest of the record keeps its defaults.
    static DISPLAY_INPUT_DATA Direction(INT32 horizontal, INT32 vertical)
    {
        DISPLAY_INPUT_DATA input;
        input.HorizontalDirection = horizontal;
        input.VerticalDirection = vertical;
        return input;
    }
    // The pointer moved to the pixel.
    static DISPLAY_INPUT_DATA PointerAt(REAL32 x, REAL32 y, bool it_clicks = false)
    {
        DISPLAY_INPUT_DATA input;
        input.PointerHasMoved = true;
        // Turns pixels into the normalized position, whose y grows upwards, hence the flip: pixel
        // (400, 50) becomes x 400 / 640 = 0.625 and y 430 / 480, about 0.896.
        input.PointerPosition = MATH_VECTOR_2(x / 640.0f, (480.0f - y) / 480.0f);
        input.PointerButtonWasClicked[0] = it_clicks;
        return input;
    }

    DISPLAY_USER_INTERFACE_REF Interface;
    TRACING_CONTROL *Root = nullptr;
    TRACING_CONTROL *A = nullptr;
    TRACING_CONTROL *B = nullptr;
    TRACING_CONTROL *C = nullptr;
    TRACING_CONTROL *P = nullptr;
    // The callback is made from the plain pointer, so the fixture keeps this reference to have the
    // receiver alive for as long as messages are sent and read.
    COUNTED_REF_TO_<ACTIVATION_RECEIVER> Receiver;
};
} // namespace

TEST_F(DisplayUserInterfaceInputTest, AnEmptyFrameOnlyAnimatesAndADisabledOneDoesNothing)
{
    // A default record is empty, so no layout or handler line is expected, just one animation line
    // per control with parents first.
    Interface->ProcessInput(DISPLAY_INPUT_DATA());
    EXPECT_EQ(Trace, (std::vector<std::string>{"animation ROOT", "animation A", "animation B", "animation C",
                                               "animation P"}));
    Trace.clear();
    Interface->InputIsDisabled = true;
    // A direction that would have moved the focus to B leaves it on A, and not even the animations
    // run.
    Interface->ProcessInput(Direction(1, 0));
    EXPECT_TRUE(Trace.empty());
    EXPECT_EQ(GetFocus(), "A");

    // Input reaches the interactive controls in tree order, the focused one's pad handler too.
    Interface->InputIsDisabled = false;
    // A has no up link, so the focus stays, but the record is not empty and the full frame runs:
    // the layouts first, then the handlers, then the animations. ROOT and P get no handler call
    // because they are not interactive, and the pad handler is called for A alone because it has
    // the focus.
    Interface->ProcessInput(Direction(0, 1));
    EXPECT_EQ(Trace,
              (std::vector<std::string>{"layout ROOT", "layout A", "layout B", "layout C", "layout P",
                                        "pointer A", "joypad A", "pointer B", "pointer C", "animation ROOT",
                                        "animation A", "animation B", "animation C", "animation P"}));
}

TEST_F(DisplayUserInterfaceInputTest, DirectionsMoveTheFocusAlongLiveLinks)
{
    const struct
    {
        const char *Name;
        const char *Start;
        // In each row Focus and Dimmed together make up A, B and C: an interactive control that
        // ends the frame without the focus is expected to be dimmed.
        INT32 Horizontal, Vertical;
        const char *Focus;
        const char *Dimmed;
    } cases[] = {
        {"right to B", "A", 1, 0, "B", "AC"},
        {"no up link: stays, undimmed", "A", 0, 1, "A", "BC"},
        {"left and down: both neighbours", "A", 1, -1, "BC", "A"},
        {"back left from B", "B", -1, 0, "A", "BC"},
        {"no down link from B", "B", 0, -1, "B", "AC"},
        {"other values move nothing", "A", 2, 0, "A", "BC"},
    };
    for (const auto &test_case : cases)
    {
        // The rows share one fixture, so the focus left by the row before must go before the start
        // control gets its own.
        Interface->ClearAllJoypadFocus();
        Interface->FindControlByName(test_case.Start)->ItHasJoypadFocus = true;
        Interface->ProcessInput(Direction(test_case.Horizontal, test_case.Vertical));
        EXPECT_EQ(GetFocus(), test_case.Focus) << test_case.Name;
        EXPECT_EQ(GetDimmed(), test_case.Dimmed) << test_case.Name;
    }

    // A dead link is not followed.
    Interface->ClearAllJoypadFocus();
    A->ItHasJoypadFocus = true;
    // A's right link was set to B in SetUp and is not reset here; removing B from the interface is
    // what ends it. Nothing below may use the fixture's B.
    Interface->RemoveControlByName("B");
    Interface->ProcessInput(Direction(1, 0));
    EXPECT_EQ(GetFocus(), "A");
    EXPECT_EQ(Interface->FindControlByName("B"), nullptr);

    // An invisible control still takes input and the focus.
    A->ItIsVisible = false;
    // A still has the focus here, so its down link leads to C although A is no longer visible.
    Interface->ProcessInput(Direction(0, -1));
    EXPECT_EQ(GetFocus(), "C");
}

TEST_F(DisplayUserInterfaceInputTest, ThePointerTakesTheFocusAndTheNextDirectionGivesItBack)
{
    // Over B: A loses the focus without being undimmed; B is pointed at.
    Interface->ProcessInput(PointerAt(400.0f, 50.0f));
    // The pixel (400, 50) lies in B's rectangle, 300 to 500 by 0 to 100. The interface remembers A
    // as the control to give the focus back to, while no control has the joypad focus.
    EXPECT_EQ(Interface->JoypadFocusControl.Get(), A);
    EXPECT_EQ(GetFocus(), "");
    EXPECT_TRUE(B->PointerIsOver);
    EXPECT_FALSE(B->UseNonFocusColor);
    EXPECT_TRUE(A->UseNonFocusColor);
    EXPECT_TRUE(B->SeenPointerMove);

    // A later move keeps the first remembered control.
    Interface->ProcessInput(PointerAt(100.0f, 250.0f));
    // The pixel (100, 250) lies in C. No control has the joypad focus at this point, so there is
    // nothing new to remember and A must not be overwritten.
    EXPECT_EQ(Interface->JoypadFocusControl.Get(), A);

    // The direction gives A its focus back, then moves it on; the pointer is not seen.
    DISPLAY_INPUT_DATA input = Direction(1, 0);
    // Mixes both kinds of input in one record. The position (0.6, 0.9) is pixel (384, 48), again
    // over B, so a pointer part that got through would show up in B's recorded values.
    input.PointerHasMoved = true;
    input.PointerPosition = MATH_VECTOR_2(0.6f, 0.9f);
    Interface->ProcessInput(input);
    // The remembered control is used up by the return; the next pointer move has to remember one
    // anew.
    EXPECT_EQ(Interface->JoypadFocusControl.Get(), nullptr);
    EXPECT_EQ(GetFocus(), "B");
    // The earlier moves had set this flag, so false means that B's handler ran again and was given
    // a cleared pointer part.
    EXPECT_FALSE(B->SeenPointerMove);
    EXPECT_EQ(B->SeenPosition, MATH_VECTOR_2(0.0f, 0.0f)) << "pad input wins over the pointer";
    // Moving the focus or pointing at a control is not an activation; that takes a validate or a
    // click.
    EXPECT_TRUE(Receiver->Messages.empty());
}

TEST_F(DisplayUserInterfaceInputTest, ValidateOrAClickActivatesOnce)
{
    DISPLAY_INPUT_DATA validate;
    // The release of the validate button is what activates; the focused control A sends the
    // message.
    validate.ValidateIsJustReleased = true;
    Interface->ProcessInput(validate);
    EXPECT_EQ(Receiver->Messages, (std::vector<std::string>{"A 0 0 0"}));

    // The focus moving on clears the press: the new focus does not act on it.
    DISPLAY_INPUT_DATA validate_and_move = Direction(1, 0);
    validate_and_move.ValidateIsJustReleased = true;
    // B comes after A in tree order and gets the focus during this very frame. If the press were
    // still in the record when B's turn came, a "B 0 0 0" would follow. The second "A 0 0 0" is
    // the one sent now; the first is from the frame before.
    Interface->ProcessInput(validate_and_move);
    EXPECT_EQ(Receiver->Messages, (std::vector<std::string>{"A 0 0 0", "A 0 0 0"}));
    EXPECT_EQ(GetFocus(), "B");

    Receiver->Messages.clear();
    // The three clicks fall in turn on C, on the panel P (400 to 600 by 300 to 400) and on the
    // bare root. Only C is interactive, so a single message is expected.
    Interface->ProcessInput(PointerAt(100.0f, 250.0f, true));
    Interface->ProcessInput(PointerAt(500.0f, 350.0f, true));
    Interface->ProcessInput(PointerAt(639.0f, 479.0f, true));
    EXPECT_EQ(Receiver->Messages, (std::vector<std::string>{"C 0 0 0"}))
        << "a panel or nothing sends nothing";

    // Detached controls report to nobody.
    Interface->DetachControls();
    // The same click on C as before. The count stays at the one message already received, since
    // the control no longer has an owner to report through.
    Interface->ProcessInput(PointerAt(100.0f, 250.0f, true));
    EXPECT_EQ(Receiver->Messages.size(), 1u);
    EXPECT_EQ(C->OwnerUserInterface.Get(), nullptr);
}

TEST_F(DisplayUserInterfaceInputTest, ControlsAreFoundByExactNameTheFirstWins)
{
    // The table now ends with a second control named "A", which makes the search order visible:
    // the fixture's A comes earlier and is found.
    TRACING_CONTROL *second_a = Add("A", true, Root, 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ(Interface->FindControlByName("A"), A);
    EXPECT_EQ(Interface->FindControlByName("a"), nullptr);
    EXPECT_EQ(Interface->FindControlByName("AB"), nullptr);
    EXPECT_TRUE(Interface->HasControl("P"));
    EXPECT_FALSE(Interface->HasControl(""));

    // Takes out only the first match, so the same name now leads to the second control. The
    // fixture's A must not be used after this.
    Interface->RemoveControlByName("A");
    EXPECT_EQ(Interface->FindControlByName("A"), second_a);
    // The root had five children, A, B, C, P and the second A; removal takes the control out of
    // its parent's table as well, which leaves four.
    EXPECT_EQ(Root->ChildControlTable.GetItemCount(), 4);

    // Navigation by name: an unknown name clears the link.
    C->SetNavigateUpControl("B", *Interface);
    EXPECT_EQ(C->NavigateUpControl.Get(), B);
    C->SetNavigateUpControl("Z", *Interface);
    EXPECT_EQ(C->NavigateUpControl.Get(), nullptr);
}

TEST(DisplayInputData, EmptinessIgnoresThePositionAndThePartsClearTheirOwnFields)
{
    DISPLAY_INPUT_DATA input;
    // A pointer at rest still has a position, so a position alone must not count as input;
    // otherwise a frame without input would run the full pass.
    input.PointerPosition = MATH_VECTOR_2(0.5f, 0.5f);
    EXPECT_TRUE(input.IsEmpty());
    // Pointers to members let one loop try each flag alone on a fresh record, so that no flag can
    // hide behind another.
    bool DISPLAY_INPUT_DATA::*const flags[] = {&DISPLAY_INPUT_DATA::ValidateIsJustPressed,
                                               &DISPLAY_INPUT_DATA::ValidateIsJustReleased,
                                               &DISPLAY_INPUT_DATA::PointerHasMoved};
    for (bool DISPLAY_INPUT_DATA::*flag : flags)
    {
        DISPLAY_INPUT_DATA one;
        one.*flag = true;
        EXPECT_FALSE(one.IsEmpty());
    }
    // A button that is merely held down counts as input too, also at an index other than 0.
    input.PointerButtonIsDown[2] = true;
    EXPECT_FALSE(input.IsEmpty());
    input.VerticalDirection = -1;
    input.ValidateIsJustPressed = true;

    DISPLAY_INPUT_DATA copy;
    copy.CopyFrom(input);
    // Clearing the pad part has to leave the button and the position alone.
    copy.ClearJoypadPart();
    EXPECT_EQ(copy.VerticalDirection, 0);
    EXPECT_FALSE(copy.ValidateIsJustPressed);
    EXPECT_TRUE(copy.PointerButtonIsDown[2]);
    EXPECT_EQ(copy.PointerPosition, MATH_VECTOR_2(0.5f, 0.5f));
    // Copies again because the pad fields were just cleared; the second half needs a record with
    // both parts filled. The position belongs to the pointer part and goes with it, even though
    // emptiness ignores it.
    copy.CopyFrom(input);
    copy.ClearPointerPart();
    EXPECT_FALSE(copy.PointerButtonIsDown[2]);
    EXPECT_EQ(copy.PointerPosition, MATH_VECTOR_2(0.0f, 0.0f));
    EXPECT_EQ(copy.VerticalDirection, -1);
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(DisplayShownUserInterfaces, EveryShownInterfaceTakesTheRecordInLayerOrderUnlessItRefusesInput)
{
    struct CASE
    {
        const char *Name;
        // The layer of the first and the second interface shown, and whether the first refuses.
        INT32 FirstLayer, SecondLayer;
        bool ItRefusesFirst;
        std::vector<std::string> Expected;
    };
    const CASE cases[] = {
        {"added above, taken in layer order", 2, 1, false, {"animation SECOND", "animation FIRST"}},
        {"added below, taken in layer order", 1, 2, false, {"animation FIRST", "animation SECOND"}},
        {"the first refuses the record", 2, 1, true, {"animation SECOND"}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Taken before anything is added, so the check at the end of the round holds even if other
        // interfaces are still shown.
        const INT32 shown_count = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount();
        std::vector<DISPLAY_USER_INTERFACE_REF> interfaces;
        for (const char *name : {"FIRST", "SECOND"})
        {
            DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
            TRACING_CONTROL *root = new TRACING_CONTROL(false);
            root->Name = name;
            root->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(640.0f, 480.0f));
            user_interface->ControlTable.AppendItem(DISPLAY_CONTROL_REF(root));
            user_interface->RootControl = root;
            interfaces.push_back(user_interface);
        }
        // With layers 2 and 1, FIRST is added first yet takes the record second, since the lower
        // layer goes first. In the last row FIRST refuses, and SECOND must still get the record.
        interfaces[0]->LayerIndex = test_case.FirstLayer;
        interfaces[1]->LayerIndex = test_case.SecondLayer;
        interfaces[0]->InputIsDisabled = test_case.ItRefusesFirst;
        // Shown above every interface another test may have left shown.
        for (DISPLAY_USER_INTERFACE_REF &user_interface : interfaces)
        {
            user_interface->LayerIndex += 1000;
            DISPLAY_USER_INTERFACE::AddUserInterface(user_interface.Get());
        }
        Trace.clear();
        DISPLAY_USER_INTERFACE::ProcessInputOfShownUserInterfaces(DISPLAY_INPUT_DATA());
        std::vector<std::string> seen;
        // Keeps only the lines of this test's two roots, in case another shown interface traces
        // something too.
        for (const std::string &line : Trace)
            if (line == "animation FIRST" || line == "animation SECOND")
                seen.push_back(line);
        EXPECT_EQ(seen, test_case.Expected);
        // The list is static, so interfaces left in it would take the record again in the next
        // round.
        for (DISPLAY_USER_INTERFACE_REF &user_interface : interfaces)
            DISPLAY_USER_INTERFACE::RemoveUserInterface(user_interface.Get());
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count);
    }
}

// An interface that a shown interface hides while it takes its record gets nothing; the one
// doing the hiding is not let go meanwhile.
TEST(DisplayShownUserInterfaces, AnInterfaceHiddenByAnEarlierOneTakesNoRecord)
{
    // Changes the shown list while the list is being gone through: its animation step removes the
    // interface due next and then its own.
    class HIDING_CONTROL : public TRACING_CONTROL
    {
    public:
        HIDING_CONTROL() : TRACING_CONTROL(false) {}
        void UpdateAnimation() override
        {
            TRACING_CONTROL::UpdateAnimation();
            DISPLAY_USER_INTERFACE::RemoveUserInterface(Hidden);
            // The list has the only reference to the interface that is running this very call, so
            // whoever goes through the list must keep one of its own until the call returns.
            DISPLAY_USER_INTERFACE::RemoveUserInterface(Self);
        }
        DISPLAY_USER_INTERFACE *Hidden = nullptr;
        DISPLAY_USER_INTERFACE *Self = nullptr;
    };
    // Held by a plain pointer on purpose, so that no reference here keeps it alive. It must not be
    // used after the input has been processed.
    DISPLAY_USER_INTERFACE *hiding = new DISPLAY_USER_INTERFACE;
    DISPLAY_USER_INTERFACE_REF hidden(new DISPLAY_USER_INTERFACE);
    HIDING_CONTROL *hiding_root = new HIDING_CONTROL;
    hiding_root->Name = "HIDING";
    hiding_root->Hidden = hidden.Get();
    hiding_root->Self = hiding;
    hiding->RootControl = hiding_root;
    TRACING_CONTROL *hidden_root = new TRACING_CONTROL(false);
    hidden_root->Name = "HIDDEN";
    hidden->RootControl = hidden_root;
    // The lower layer makes the hiding interface take its record before the hidden one.
    hiding->LayerIndex = 1000;
    hidden->LayerIndex = 1001;
    // The shown list holds the hiding interface alone.
    DISPLAY_USER_INTERFACE::AddUserInterface(hiding);
    DISPLAY_USER_INTERFACE::AddUserInterface(hidden.Get());
    Trace.clear();
    DISPLAY_USER_INTERFACE::ProcessInputOfShownUserInterfaces(DISPLAY_INPUT_DATA());
    EXPECT_EQ(Trace, std::vector<std::string>{"animation HIDING"});
    // The one reference left is the local one, so neither the list nor the pass over it still
    // holds the interface.
    EXPECT_EQ(hidden->GetReferenceCount(), 1) << "no longer shown";
}
