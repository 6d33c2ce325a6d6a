/*
 * Checks the geometry of three screen elements, an arrow, a frame that grows around rectangles and
 * a text box with a fitted background, first from C++ and then from Lua. Positions are pixels with
 * y growing downwards, compared with a small tolerance. The rectangles a frame can look up by
 * index are shared by the whole class and not held by one frame, so a test that overwrites them
 * has to put the old ones back. The element tests leave that to their fixture, while the script
 * test saves and restores the one entry it changes.
 */
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_display_arrow.h"
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "COMMON/PRESENTATION/game_display_framed_panel.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

namespace
{
// The minimum is the top-left corner, as y grows downwards. An empty extent has its minimum beyond
// its maximum, so the fields are not always ordered.
struct RECTANGLE
{
    REAL32 MinimumX, MinimumY, MaximumX, MaximumY;
};

// Expects the control's screen rectangle (pixels) to be the given one.
void ExpectRectangle(const DISPLAY_CONTROL &control, const RECTANGLE &expected, const char *what)
{
    // The control is measured in screen pixels through the HUD panel's helper, so the expected
    // numbers do not depend on how the control stores its placement.
    MATH_VECTOR_2 minimum, maximum;
    GAME_HUD_PANEL::GetScreenRectangle(control, minimum, maximum);
    EXPECT_NEAR(minimum.X, expected.MinimumX, 1e-3f) << what;
    EXPECT_NEAR(minimum.Y, expected.MinimumY, 1e-3f) << what;
    EXPECT_NEAR(maximum.X, expected.MaximumX, 1e-3f) << what;
    EXPECT_NEAR(maximum.Y, expected.MaximumY, 1e-3f) << what;
}

// The text names the case in a failure message, since the same helper is called many times within
// a test.
void ExpectPoint(const MATH_VECTOR_2 &point, REAL32 x, REAL32 y, const char *what)
{
    EXPECT_NEAR(point.X, x, 1e-3f) << what;
    EXPECT_NEAR(point.Y, y, 1e-3f) << what;
}

// Keeps the shared element extents of the framed panels for the test's lifetime.
class GameDisplayElement : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saves each shared extent, minimum first and maximum second, before a test can change it.
        // TearDown writes them back in the same order.
        for (INT32 index = 0; index < GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT; ++index)
            GAME_DISPLAY_FRAMED_PANEL::GetExtentAtIndex(index, KeptExtents[index][0], KeptExtents[index][1]);
    }
    void TearDown() override
    {
        for (INT32 index = 0; index < GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT; ++index)
            GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(index, KeptExtents[index][0], KeptExtents[index][1]);
    }

    MATH_VECTOR_2 KeptExtents[GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT][2];
};
} // namespace

TEST_F(GameDisplayElement, AVerticalArrowEndsItsHeadAtTheEndAndItsShaftAtTheStart)
{
    COUNTED_REF_TO_<GAME_DISPLAY_ARROW> arrow(new GAME_DISPLAY_ARROW);
    // Creates the head, shaft and spare piece that the test reads below.
    arrow->CreateInterfaceObjects();
    struct CASE
    {
        MATH_VECTOR_2 Start, End;
        RECTANGLE Head, Shaft;
    };
    // The head is a 40-pixel square centred on the line with its far edge on the end point: for an
    // arrow down to (300, 200) it covers 280 to 320 across and 160 to 200 down. The shaft, 20
    // wide, fills the rest from 100 to 160.
    const CASE case_table[] = {// Downwards: the head's 40 pixels above the end.
                               {MATH_VECTOR_2(300.0f, 100.0f),
                                MATH_VECTOR_2(300.0f, 200.0f),
                                {280.0f, 160.0f, 320.0f, 200.0f},
                                {290.0f, 100.0f, 310.0f, 160.0f}},
                               // Upwards: the head below the end, the shaft up from the start.
                               {MATH_VECTOR_2(100.0f, 300.0f),
                                MATH_VECTOR_2(100.0f, 200.0f),
                                {80.0f, 200.0f, 120.0f, 240.0f},
                                {90.0f, 240.0f, 110.0f, 300.0f}}};
    for (const CASE &test_case : case_table)
    {
        arrow->StartPosition = test_case.Start;
        arrow->EndPosition = test_case.End;
        // Made visible in each round, so that the check below sees the placement hide it.
        arrow->SparePiece->ItIsVisible = true;
        arrow->UpdatePlacement();
        ExpectRectangle(*arrow->Head, test_case.Head, "head");
        ExpectRectangle(*arrow->Shaft, test_case.Shaft, "shaft");
        EXPECT_FALSE(arrow->SparePiece->ItIsVisible);
    }
    // A slanted arrow is left as it was.
    arrow->StartPosition = MATH_VECTOR_2(10.0f, 10.0f);
    // Both coordinates differ from the start, so the arrow is neither vertical nor horizontal. The
    // head must still have the rectangle of the upward case, the last one placed.
    arrow->EndPosition = MATH_VECTOR_2(50.0f, 50.0f);
    arrow->UpdatePlacement();
    ExpectRectangle(*arrow->Head, case_table[1].Head, "slanted");
}

TEST_F(GameDisplayElement, AFrameGrowsAroundItsElementsWithItsBorder)
{
    COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> frame(new GAME_DISPLAY_FRAMED_PANEL);
    frame->CreateInterfaceObjects();
    // Set before the first element, because the border is added to the extent as an element goes
    // in.
    frame->BordureSize = 10.0f;
    // The empty extent is inverted, with its minimum at 640 by 480 and its maximum at zero, so the
    // first element within the screen replaces both corners.
    ExpectPoint(frame->ExtentMinimum, 640.0f, 480.0f, "empty extent");
    ExpectPoint(frame->ExtentMaximum, 0.0f, 0.0f, "empty extent");

    // With a border of 10, the element from (100, 100) to (200, 150) gives a frame from (90, 90)
    // to (210, 160).
    frame->AddElement(MATH_VECTOR_2(100.0f, 100.0f), MATH_VECTOR_2(200.0f, 150.0f));
    ExpectPoint(frame->ExtentMinimum, 90.0f, 90.0f, "first element");
    ExpectPoint(frame->ExtentMaximum, 210.0f, 160.0f, "first element");
    // The order is top, bottom, left and right edge, then the corners clockwise from the top left.
    // The edges reach one pixel into the corners, 99 to 201 instead of 100 to 200, so no gap shows
    // between the pieces.
    const RECTANGLE piece_table[GAME_DISPLAY_FRAMED_PANEL::PIECE_COUNT] = {
        {99.0f, 90.0f, 201.0f, 100.0f},   {99.0f, 150.0f, 201.0f, 160.0f}, {90.0f, 99.0f, 100.0f, 151.0f},
        {200.0f, 99.0f, 210.0f, 151.0f},  {90.0f, 90.0f, 100.0f, 100.0f},  {200.0f, 90.0f, 210.0f, 100.0f},
        {200.0f, 150.0f, 210.0f, 160.0f}, {90.0f, 150.0f, 100.0f, 160.0f}};
    for (INT32 index = 0; index < GAME_DISPLAY_FRAMED_PANEL::PIECE_COUNT; ++index)
        ExpectRectangle(*frame->Pieces[index], piece_table[index], std::to_string(index).c_str());
    // Anchors are numbered row by row from 0 at the top left to 8 at the bottom right. Number 1
    // lies halfway across the top, (90 + 210) / 2 = 150, and a number past 8 gives the origin.
    ExpectPoint(frame->GetAnchor(1), 150.0f, 90.0f, "top-centre");
    ExpectPoint(frame->GetAnchor(8), 210.0f, 160.0f, "bottom-right");
    ExpectPoint(frame->GetAnchor(9), 0.0f, 0.0f, "no anchor");

    // A second element inside the first changes nothing; one further out grows the frame.
    frame->AddElement(MATH_VECTOR_2(120.0f, 110.0f), MATH_VECTOR_2(130.0f, 120.0f));
    ExpectPoint(frame->ExtentMinimum, 90.0f, 90.0f, "inner element");
    // The border is added to the new element and not again to the whole frame: 300 and 170 become
    // 310 and 180, while the minimum stays at 90.
    frame->AddElement(MATH_VECTOR_2(150.0f, 140.0f), MATH_VECTOR_2(300.0f, 170.0f));
    ExpectPoint(frame->ExtentMinimum, 90.0f, 90.0f, "outer element");
    ExpectPoint(frame->ExtentMaximum, 310.0f, 180.0f, "outer element");
    frame->ResetExtent();
    ExpectPoint(frame->ExtentMinimum, 640.0f, 480.0f, "reset");
}

TEST_F(GameDisplayElement, TheElementExtentsAreMovedByRowAndMirroredByPlayer)
{
    COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> frame(new GAME_DISPLAY_FRAMED_PANEL);
    frame->CreateInterfaceObjects();
    // Both entries are given known values, so the expected numbers below do not rest on the shared
    // defaults.
    ASSERT_TRUE(GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(3, MATH_VECTOR_2(100.0f, 300.0f),
                                                            MATH_VECTOR_2(150.0f, 320.0f)));
    ASSERT_TRUE(GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(17, MATH_VECTOR_2(10.0f, 20.0f),
                                                            MATH_VECTOR_2(30.0f, 40.0f)));
    struct CASE
    {
        bool ItIsCueIndex;
        INT32 Index, Player;
        bool ItIsTaken;
        RECTANGLE Extent;
    };
    // Each row is 35 pixels further down, and players from 3 on are mirrored on a width of 640.
    // Player 4 gives 300 + 35 = 335 down, and 640 - 150 = 490 to 640 - 100 = 540 across. Player 2
    // moves two rows, to 370, without mirroring. A lookup by player index mirrors player 1 and
    // moves nothing down.
    const CASE case_table[] = {// Player 4: one row down (4 mod 3) and mirrored on the width.
                               {true, 3, 4, true, {490.0f, 335.0f, 540.0f, 355.0f}},
                               {true, 3, 2, true, {100.0f, 370.0f, 150.0f, 390.0f}},
                               {false, 17, 1, true, {610.0f, 20.0f, 630.0f, 40.0f}},
                               {false, 17, 0, true, {10.0f, 20.0f, 30.0f, 40.0f}},
                               // Outside the tables nothing is framed.
                               {true, 11, 0, false, {640.0f, 480.0f, 0.0f, 0.0f}},
                               {true, -1, 0, false, {640.0f, 480.0f, 0.0f, 0.0f}},
                               {false, 18, 0, false, {640.0f, 480.0f, 0.0f, 0.0f}}};
    for (const CASE &test_case : case_table)
    {
        // Each case starts from the empty extent, so a refused index must leave exactly that
        // behind.
        frame->ResetExtent();
        const bool it_is_taken = test_case.ItIsCueIndex
                                     ? frame->AddElementAtCueIndex(test_case.Index, test_case.Player)
                                     : frame->AddElementAtPlayerIndex(test_case.Index, test_case.Player);
        EXPECT_EQ(it_is_taken, test_case.ItIsTaken) << test_case.Index;
        ExpectPoint(frame->ExtentMinimum, test_case.Extent.MinimumX, test_case.Extent.MinimumY, "minimum");
        ExpectPoint(frame->ExtentMaximum, test_case.Extent.MaximumX, test_case.Extent.MaximumY, "maximum");
    }
    // Index 17 was accepted above, so 18 is the first one past the end.
    EXPECT_FALSE(GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(18, MATH_VECTOR_2(), MATH_VECTOR_2()));
}

TEST_F(GameDisplayElement, ATextBoxBackgroundFitsTheTextAboveItsBottomCentre)
{
    COUNTED_REF_TO_<GAME_DISPLAY_CENTERED_TEXT_BOX> text_box(new GAME_DISPLAY_CENTERED_TEXT_BOX);
    text_box->CreateInterfaceObjects();
    // The point is the middle of the bottom edge. The text control is 200 by 200, so it covers 220
    // to 420 across and 200 to 400 down.
    text_box->SetCenterBottomPosition(MATH_VECTOR_2(320.0f, 400.0f));
    ExpectRectangle(*text_box->TextBox, {220.0f, 200.0f, 420.0f, 400.0f}, "text");
    // The background keeps the same bottom centre and takes the text's size: 320 - 40 = 280 to 360
    // across, and 400 - 20 = 380 to 400 down.
    text_box->FitBackground(MATH_VECTOR_2(80.0f, 20.0f));
    ExpectRectangle(*text_box->Background, {280.0f, 380.0f, 360.0f, 400.0f}, "background");
    // The anchors follow the fitted background and not the larger text control, whose top left is
    // at (220, 200).
    ExpectPoint(text_box->GetAnchor(0), 280.0f, 380.0f, "top-left");
    ExpectPoint(text_box->GetAnchor(6), 280.0f, 400.0f, "bottom-left");

    // An arrow snapped from the text to a frame below it runs down from the text's foot to the
    // frame's top; to a frame above it, up from the text's top to the frame's foot.
    COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> frame(new GAME_DISPLAY_FRAMED_PANEL);
    // The frame and the arrow get no interface objects here. Extents and end points can be worked
    // out without them.
    COUNTED_REF_TO_<GAME_DISPLAY_ARROW> arrow(new GAME_DISPLAY_ARROW);
    frame->AddElement(MATH_VECTOR_2(100.0f, 420.0f), MATH_VECTOR_2(200.0f, 460.0f));
    // Both ends take the frame's middle, x = 150, and not the text's 320. That keeps the arrow
    // vertical, the form the placement test shows being drawn.
    arrow->SnapFramedPanelFromTextBox(*frame, *text_box);
    ExpectPoint(arrow->StartPosition, 150.0f, 400.0f, "down start");
    ExpectPoint(arrow->EndPosition, 150.0f, 420.0f, "down end");
    // Without the reset the frame would join both elements and reach from 100 down to 460, so it
    // would no longer lie above the text.
    frame->ResetExtent();
    frame->AddElement(MATH_VECTOR_2(100.0f, 100.0f), MATH_VECTOR_2(200.0f, 150.0f));
    arrow->SnapFramedPanelFromTextBox(*frame, *text_box);
    ExpectPoint(arrow->StartPosition, 150.0f, 380.0f, "up start");
    ExpectPoint(arrow->EndPosition, 150.0f, 150.0f, "up end");
}

namespace
{
// This fixture does not share the one above, so the extents are not kept for it and the test has
// to do that itself.
class GameDisplayElementLua : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(GameDisplayElementLua, AScriptPlacesTheThreeElementsThroughTheirClasses)
{
    COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> frame(new GAME_DISPLAY_FRAMED_PANEL);
    COUNTED_REF_TO_<GAME_DISPLAY_CENTERED_TEXT_BOX> text_box(new GAME_DISPLAY_CENTERED_TEXT_BOX);
    COUNTED_REF_TO_<GAME_DISPLAY_ARROW> arrow(new GAME_DISPLAY_ARROW);
    // The casts give the list one common element type, which the compiler cannot work out from
    // three different pointer types.
    for (DISPLAY_CONTROL *control :
         {static_cast<DISPLAY_CONTROL *>(frame.Get()), static_cast<DISPLAY_CONTROL *>(text_box.Get()),
          static_cast<DISPLAY_CONTROL *>(arrow.Get())})
        control->CreateInterfaceObjects();
    MATH_VECTOR_2 kept_minimum, kept_maximum;
    // Entry 5 is the only shared one the script changes. It is written back at the end of the
    // test.
    GAME_DISPLAY_FRAMED_PANEL::GetExtentAtIndex(5, kept_minimum, kept_maximum);
    frame->PushToLua(State);
    SetGlobal("frame");
    text_box->PushToLua(State);
    SetGlobal("text");
    arrow->PushToLua(State);
    SetGlobal("arrow");
    frame->PushToLua(State);
    // Fetches the global so that it lies next to the value just pushed. The raw comparison asks
    // whether they are the same object, without any metamethod, and the two values are popped
    // afterwards to level the stack.
    lua_getfield(State, LUA_GLOBALSINDEX, "frame");
    EXPECT_TRUE(lua_rawequal(State, -1, -2)) << "the userdata cached in \"_objects\" is pushed again";
    lua_pop(State, 2);

    // Run gives back the error text, so an empty string means that the script succeeded. The
    // border is set before the element is added, which is why the frame's minimum is 100 - 10 =
    // 90.
    EXPECT_EQ(Run("frame:SetBordureSize(10)"
                  " frame:SetExtentAtIndex(5, 100, 100, 200, 150)"
                  " frame:AddElementAtPlayerIndex(5, 0)"
                  " text:SetCenterBottomPosition(320, 400)"
                  " text:SetJustification(1.7)"
                  " arrow:SetThickness(12)"
                  " arrow:SetStartPosition(300, 100)"
                  " arrow:SetEndPosition(300, 200)"),
              "");
    EXPECT_EQ(frame->BordureSize, 10.0f);
    ExpectPoint(frame->ExtentMinimum, 90.0f, 90.0f, "frame");
    ExpectPoint(text_box->CenterBottomPosition, 320.0f, 400.0f, "text");
    // The script passed 1.7, so the fraction is dropped and not rounded up to 2.
    EXPECT_EQ(INT32(text_box->TextBox->Justification), 1);
    EXPECT_EQ(arrow->Thickness, 12.0f);
    ExpectPoint(arrow->EndPosition, 300.0f, 200.0f, "arrow");
    EXPECT_EQ(Run("arrow:SnapFramedPanelFromTextBox(frame, text)"), "");
    // The frame reaches from 90 to 210 across and down to 160. It lies above the text, so the
    // arrow ends at the middle of its foot, (150, 160).
    ExpectPoint(arrow->EndPosition, 150.0f, 160.0f, "snapped");

    // Bad arguments are script errors, and the classes have no base.
    EXPECT_NE(Run("frame:AddElementAtCueIndex(11, 0)"), "");
    EXPECT_NE(Run("frame:SetExtentAtIndex(18, 0, 0, 1, 1)"), "");
    EXPECT_NE(Run("arrow:SnapFramedPanelFromTextBox(text, frame)"), "");
    EXPECT_NE(Run("GAME_DISPLAY_ARROW.SetThickness(frame, 3)"), "");
    // The raw reads look only at the tables themselves. A missing metatable on the inner class
    // table shows that it inherits from nothing.
    EXPECT_EQ(Run("for _, name in ipairs({'GAME_DISPLAY_ARROW', 'GAME_DISPLAY_CENTERED_TEXT_BOX',"
                  " 'GAME_DISPLAY_FRAMED_PANEL'}) do"
                  " local class = rawget(_G, name) assert(class ~= nil, name)"
                  " assert(rawget(class, '__class_name') == name, name)"
                  " assert(getmetatable(rawget(class, '__class')) == nil, name) end"),
              "");
    // The globals are dropped before collecting, so the script's hold on the three objects can end
    // while the local references still keep them alive.
    EXPECT_EQ(Run("frame, text, arrow = nil, nil, nil"), "");
    Collect();
    GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(5, kept_minimum, kept_maximum);
}
