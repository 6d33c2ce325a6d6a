/*
 * Tests the debug renderers by turning their drawing into text and comparing it. CALL_LOG_RENDERER
 * overrides the primitive operations of the base it is given and writes a line per call, so a
 * shape that the base builds itself shows up as the primitives it breaks into. A retained renderer
 * records commands with their points, indices, matrices and texts; the tests read these lists
 * directly or replay them into a logging renderer. The last tests follow ownership: the main
 * renderer holds references to the retained renderers that join it, while the lookup by name keeps
 * nothing alive.
 */
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/DEBUG/debug_default_renderer.h"
#include "KERNEL/COMMON/DEBUG/debug_main_renderer.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The six significant digits of %g hide small rounding differences: the sine of 45 degrees reads
// 0.707107, and whole numbers have no decimal point.
std::string Format(const MATH_VECTOR_3 &point)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%g,%g,%g)", double(point.X), double(point.Y), double(point.Z));
    return text;
}

// Writes one line per primitive call.
template <typename BASE> class CALL_LOG_RENDERER : public BASE
{
public:
    using BASE::BASE;

    void Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override { Add("Clear"); }
    void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override
    {
        char text[64];
        std::snprintf(text, sizeof(text), "SetColor %g %g %g %g", double(red), double(green), double(blue),
                      double(alpha));
        Add(text);
    }
    void DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                         const MATH_VECTOR_3 &up_direction) override
    {
        Add("DrawOrientation " + Format(origin) + Format(forward_point) + Format(up_direction));
    }
    void SetMatrix(const MATH_MATRIX_4X4 &matrix) override
    {
        // Row 3 of the matrix holds the translation, so SetTranslation with (1,2,3) appears as
        // "SetMatrix (1,2,3)". The other rows are not written, so a difference there does not show
        // in the text.
        Add("SetMatrix " +
            Format(MATH_VECTOR_3(matrix.Element[3][0], matrix.Element[3][1], matrix.Element[3][2])));
    }
    void DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count) override
    {
        std::string line = "DrawLineStrip " + std::to_string(point_count);
        // Only strips of at most two points are written out in full. Longer ones, such as a spiral
        // of 73 points, show just their count here and are checked as numbers through LastStrip.
        if (point_count <= 2)
            for (INT32 index = 0; index < point_count; ++index)
                line += Format(point_array[index]);
        Add(line);
        PointCounts.push_back(point_count);
        LastStrip.assign(point_array, point_array + point_count);
    }
    void DrawIndexedTriangles(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                              INT32 point_count) override
    {
        std::string line = "DrawIndexedTriangles";
        // Each index is written with the point it selects, which shows that the indices count from
        // the start of the point array passed in.
        for (INT32 index = 0; index < index_count; ++index)
            line += " " + std::to_string(index_array[index]) + Format(point_array[index_array[index]]);
        Add(line);
    }
    void DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to) override
    {
        Add("DrawLine " + Format(from) + Format(to));
    }
    void DrawTriangle(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                      const MATH_VECTOR_3 &third) override
    {
        Add("DrawTriangle " + Format(first) + Format(second) + Format(third));
    }
    void DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position) override
    {
        Add(std::string("DrawTextAt ") + text.GetCharacters() + " " + Format(position));
    }
    void DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row) override
    {
        Add(std::string("DrawText ") + text.GetCharacters() + " " + std::to_string(column) + "," +
            std::to_string(row));
    }

    void Add(const std::string &line) { Calls.push_back(line); }

    std::vector<std::string> Calls;
    std::vector<INT32> PointCounts;
    // Holds a copy of the latest strip only, as each DrawLineStrip call replaces it; the copy
    // stays readable after the caller's array is gone.
    std::vector<MATH_VECTOR_3> LastStrip;
};

// A LOG_RENDERER stands alone as a replay target, while constructing a LOG_MAIN_RENDERER also
// makes it the current main renderer.
typedef CALL_LOG_RENDERER<DEBUG_RENDERER> LOG_RENDERER;
typedef CALL_LOG_RENDERER<DEBUG_MAIN_RENDERER> LOG_MAIN_RENDERER;

TEST(DebugRenderer, ClearStartsTheRecordingWithWhiteAndIdentity)
{
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> renderer(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("x"), false));
    // The line and the text put entries into the point and text lists, so the zero counts below
    // show that Clear empties them.
    renderer->DrawLine(MATH_VECTOR_3(1, 2, 3), MATH_VECTOR_3(4, 5, 6));
    renderer->DrawText(PRIMITIVE_TEXT("old"), 0, 0);
    renderer->Clear(0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(renderer->GetCommandCount(), 2);
    const DEBUG_RENDER_COMMAND &color = renderer->GetCommand(0);
    EXPECT_EQ(color.Kind, 5);
    // The recorded colour is white, 1.0 four times, and not the 0.5 passed to Clear.
    for (INT32 index = 1; index <= 4; ++index)
        EXPECT_EQ(color.GetReal(index), 1.0f);
    EXPECT_EQ(renderer->GetCommand(1).Kind, 9);
    // The matrix command refers to its matrix by place in the matrix list: 0, as the identity is
    // the only entry left.
    EXPECT_EQ(renderer->GetCommand(1).GetInteger(1), 0);
    ASSERT_EQ(renderer->GetMatrixList().GetItemCount(), 1);
    // Compares the matrices bit for bit, so even -0 in place of 0 would fail.
    EXPECT_EQ(std::memcmp(&renderer->GetMatrixList()[0], &MATH_MATRIX_4X4::Identity, sizeof(MATH_MATRIX_4X4)),
              0);
    EXPECT_EQ(renderer->GetPointArray().GetItemCount(), 0);
    EXPECT_EQ(renderer->GetTextArray().GetItemCount(), 0);
}

TEST(DebugRenderer, RetainedPrimitivesRecordTheirCommands)
{
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> renderer(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("x"), false));
    renderer->DrawLine(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0));
    renderer->DrawTriangle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0), MATH_VECTOR_3(0, 1, 0));
    ASSERT_EQ(renderer->GetCommandCount(), 2);
    const DEBUG_RENDER_COMMAND &line = renderer->GetCommand(0);
    EXPECT_EQ(line.Kind, 1);
    // A line strip stores its first point and its point count, here 0 and 2.
    EXPECT_EQ(line.GetInteger(1), 0);
    EXPECT_EQ(line.GetInteger(2), 2);
    const DEBUG_RENDER_COMMAND &triangle = renderer->GetCommand(1);
    EXPECT_EQ(triangle.Kind, 3);
    // A triangle command stores first index 0, index count 3, first point 2 and point count 3. The
    // first point is 2 because the line before it took points 0 and 1.
    EXPECT_EQ(triangle.GetInteger(1), 0);
    EXPECT_EQ(triangle.GetInteger(2), 3);
    EXPECT_EQ(triangle.GetInteger(3), 2);
    EXPECT_EQ(triangle.GetInteger(4), 3);
    const PRIMITIVE_INDEX_ARRAY &index_array = renderer->GetIndexArray();
    ASSERT_EQ(index_array.GetItemCount(), 3);
    // The stored indices are relative to the command's first point: 0, 1 and 2 stand for points 2,
    // 3 and 4 of the shared array, which makes five points in all.
    EXPECT_EQ(index_array[0], 0);
    EXPECT_EQ(index_array[1], 1);
    EXPECT_EQ(index_array[2], 2);
    EXPECT_EQ(renderer->GetPointArray().GetItemCount(), 5);
}

// Recording then replaying gives the same calls, with indices counting from the command's
// own first point.
TEST(DebugRenderer, ReplayCallsTheRecordedOperations)
{
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> renderer(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("x"), false));
    renderer->SetColor(1, 0, 0, 1);
    renderer->SetTranslation(MATH_VECTOR_3(1, 2, 3));
    renderer->DrawLine(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0));
    renderer->DrawTriangle(MATH_VECTOR_3(0, 0, 1), MATH_VECTOR_3(1, 0, 1), MATH_VECTOR_3(0, 1, 1));
    renderer->DrawOrientation(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0, 0, 1), MATH_VECTOR_3(0, 1, 0));
    renderer->DrawTextAt(PRIMITIVE_TEXT("here"), MATH_VECTOR_3(1, 1, 1));
    renderer->DrawText(PRIMITIVE_TEXT("top"), 16, 8);
    COUNTED_REF_TO_<LOG_RENDERER> target(new LOG_RENDERER);
    renderer->Replay(*target);
    // DrawLine comes back as a strip of two points and DrawTriangle as indexed triangles, because
    // those are the forms in which they were recorded.
    const std::vector<std::string> expected = {
        "SetColor 1 0 0 1",
        "SetMatrix (1,2,3)",
        "DrawLineStrip 2(0,0,0)(1,0,0)",
        "DrawIndexedTriangles 0(0,0,1) 1(1,0,1) 2(0,1,1)",
        "DrawOrientation (0,0,0)(0,0,1)(0,1,0)",
        "DrawTextAt here (1,1,1)",
        "DrawText top 16,8",
    };
    EXPECT_EQ(target->Calls, expected);

    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> empty(new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("y"), false));
    target->Calls.clear();
    // A renderer that was neither drawn to nor cleared holds no commands, so its replay leaves the
    // target's colour and matrix alone.
    empty->Replay(*target);
    EXPECT_TRUE(target->Calls.empty());
}

TEST(DebugRenderer, PrintTextMovesTheCursor)
{
    const struct
    {
        const char *Text;
        INT32 Column;
        INT32 Row;
    } cases[] = {{"abc", 40 + 24, 8}, {"a\nb\n", 0, 8 + 16}, {"", 40, 8}, {"\n", 0, 16}};
    // A character moves the column by 8; a newline sets it to 0, not back to 40, and adds 8 to the
    // row. From (40,8), "abc" ends at column 40 + 3 * 8 = 64, and "a\nb\n" at column 0 and row 8 +
    // 2 * 8 = 24.
    for (const auto &row : cases)
    {
        COUNTED_REF_TO_<LOG_RENDERER> renderer(new LOG_RENDERER);
        renderer->SetTextPosition(40, 8);
        renderer->PrintText(PRIMITIVE_TEXT(row.Text));
        EXPECT_EQ(renderer->GetTextColumn(), row.Column) << row.Text;
        EXPECT_EQ(renderer->GetTextRow(), row.Row) << row.Text;
        // The text goes out in one DrawText call at the starting position, newlines included, and
        // even an empty text makes that call.
        ASSERT_EQ(renderer->Calls.size(), 1u);
        EXPECT_EQ(renderer->Calls[0], std::string("DrawText ") + row.Text + " 40,8");
    }
    COUNTED_REF_TO_<LOG_RENDERER> renderer(new LOG_RENDERER);
    renderer->SetTextPosition(40, 8);
    // NewLines returns the distance moved, 3 * 8 = 24, and not the new row, which is 8 + 24 = 32.
    EXPECT_EQ(renderer->NewLines(3), 24);
    EXPECT_EQ(renderer->GetTextColumn(), 0);
    EXPECT_EQ(renderer->GetTextRow(), 32);
}

TEST(DebugRenderer, BaseShapesAreBuiltFromThePrimitives)
{
    COUNTED_REF_TO_<LOG_RENDERER> renderer(new LOG_RENDERER);
    // The arguments are half extents, so the box reaches from -1 to 1 on X, and its 12 edges give
    // 12 lines.
    renderer->DrawBox(MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(renderer->Calls.size(), 12u);
    EXPECT_EQ(renderer->Calls[0], "DrawLine (-1,-2,-3)(1,-2,-3)");

    renderer->Calls.clear();
    // The two triangles share the diagonal from (-2,-2,0) to (2,2,0) and are wound the same way.
    renderer->DrawSquare(2);
    const std::vector<std::string> square = {"DrawTriangle (-2,-2,0)(2,-2,0)(2,2,0)",
                                             "DrawTriangle (2,2,0)(-2,2,0)(-2,-2,0)"};
    EXPECT_EQ(renderer->Calls, square);

    renderer->Calls.clear();
    // Indices are taken in pairs, 0,2 and then 2,1, which gives two lines; read as a strip, they
    // would give three.
    const INT32 index_array[4] = {0, 2, 2, 1};
    const MATH_VECTOR_3 point_array[3] = {MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0),
                                          MATH_VECTOR_3(2, 0, 0)};
    renderer->DrawIndexedLines(index_array, 4, point_array, 3);
    const std::vector<std::string> lines = {"DrawLine (0,0,0)(2,0,0)", "DrawLine (2,0,0)(1,0,0)"};
    EXPECT_EQ(renderer->Calls, lines);

    // First and Last are the expected ends of the strip. The capsule of radius 1 and half length 2
    // runs along Y from -(2 + 1) to 2 + 1, and the cone goes from radius 1 at X = -2 to radius 3
    // at X = 2. The lambdas capture nothing, which lets them convert to plain function pointers.
    const struct
    {
        const char *Name;
        void (*Draw)(DEBUG_RENDERER &);
        INT32 PointCount;
        MATH_VECTOR_3 First;
        MATH_VECTOR_3 Last;
    } shapes[] = {
        {"sphere", [](DEBUG_RENDERER &r) { r.DrawSolidSphere(2); }, 73, {0, 0, 2}, {0, 0, 2}},
        {"capsule", [](DEBUG_RENDERER &r) { r.DrawSolidCapsule(1, 2, 1); }, 145, {0, -3, 0}, {0, 3, 0}},
        {"cylinder", [](DEBUG_RENDERER &r) { r.DrawSolidCylinder(1, 2, 2); }, 73, {1, 0, -2}, {1, 0, 2}},
        {"cone", [](DEBUG_RENDERER &r) { r.DrawSolidCone(1, 3, 2, 0); }, 73, {-2, 1, 0}, {2, 3, 0}},
    };
    for (const auto &shape : shapes)
    {
        // Without this, a shape that drew no strip would be judged by the one before it. The size
        // is asserted before front and back are read, as neither may be called on an empty vector.
        renderer->LastStrip.clear();
        shape.Draw(*renderer);
        ASSERT_EQ(INT32(renderer->LastStrip.size()), shape.PointCount) << shape.Name;
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(renderer->LastStrip.front()[axis], shape.First[axis], 1e-5) << shape.Name;
            EXPECT_NEAR(renderer->LastStrip.back()[axis], shape.Last[axis], 1e-4) << shape.Name;
        }
    }
    // Every point of the sphere's spiral lies on the sphere.
    renderer->DrawSphere(2);
    for (const MATH_VECTOR_3 &point : renderer->LastStrip)
        EXPECT_NEAR(point.GetLength(), 2.0f, 1e-5);
}

TEST(DebugRenderer, RetainedShapesAreCirclesAndLines)
{
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> renderer(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("x"), false));
    // Here a sphere is three circles of 17 points each, in place of the single spiral that the
    // base draws.
    renderer->DrawSphere(1);
    EXPECT_EQ(renderer->GetCommandCount(), 3);
    EXPECT_EQ(renderer->GetPointArray().GetItemCount(), 3 * 17);
    renderer->DrawCylinder(1, 2, 1);
    // Two circles of 17 points and eight lines; the last at 7/8 of a turn, cosine on Z, sine on X.
    ASSERT_EQ(renderer->GetCommandCount(), 3 + 10);
    // Commands 0 to 2 belong to the sphere, so 3 and 4 are the cylinder's circles and 5 to 12 its
    // eight lines.
    EXPECT_EQ(renderer->GetCommand(3).GetInteger(2), 17);
    EXPECT_EQ(renderer->GetCommand(12).GetInteger(2), 2);
    // The first point of command 4 is 3 * 17 + 17 = 68, the start of the second circle, which lies
    // at plus the half height.
    const MATH_VECTOR_3 &top = renderer->GetPointArray()[renderer->GetCommand(4).GetInteger(1)];
    EXPECT_FLOAT_EQ(top.Y, 2.0f);
    COUNTED_REF_TO_<LOG_RENDERER> target(new LOG_RENDERER);
    renderer->Replay(*target);
    EXPECT_EQ(target->Calls.back(), "DrawLineStrip 2(-0.707107,-2,0.707107)(-0.707107,2,0.707107)");
}

TEST(DebugRenderer, DefaultRendererDrawsNothing)
{
    COUNTED_REF_TO_<CALL_LOG_RENDERER<DEBUG_DEFAULT_RENDERER>> renderer(
        new CALL_LOG_RENDERER<DEBUG_DEFAULT_RENDERER>);
    const INT32 index_array[2] = {0, 1};
    const MATH_VECTOR_3 point_array[2] = {MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0)};
    // DEBUG_DEFAULT_RENDERER overrides these shapes with empty bodies, so they never break into
    // the primitives that the logger would write.
    renderer->DrawIndexedLines(index_array, 2, point_array, 2);
    renderer->DrawSquare(1);
    renderer->DrawSolidBox(MATH_VECTOR_3(1, 1, 1));
    renderer->DrawSolidSphere(1);
    EXPECT_TRUE(renderer->Calls.empty());
}

// The main renderer replays its retained renderers in order; destroying it releases them
// without re-entering its list.
TEST(DebugRenderer, MainRendererReplaysRetainedRenderersInOrder)
{
    // The main renderer must exist before the retained ones, which join its list as they are
    // constructed.
    COUNTED_REF_TO_<LOG_MAIN_RENDERER> main_renderer(new LOG_MAIN_RENDERER);
    EXPECT_EQ(DEBUG_MAIN_RENDERER::GetMainRenderer(), main_renderer.Get());
    EXPECT_STREQ(main_renderer->GetName().GetCharacters(), "main");
    // Links do not keep their targets alive. The references in the main renderer's list do, so the
    // three renderers live exactly as long as that list holds them.
    COUNTED_LINK_TO_<DEBUG_RETAINED_RENDERER> first(new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("gameplay")));
    COUNTED_LINK_TO_<DEBUG_RETAINED_RENDERER> second(new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("physics")));
    COUNTED_LINK_TO_<DEBUG_RETAINED_RENDERER> empty(new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("graphic")));
    ASSERT_EQ(main_renderer->GetRendererCount(), 3);
    first->SetColor(1, 0, 0, 1);
    first->DrawText(PRIMITIVE_TEXT("one"), 0, 0);
    second->DrawText(PRIMITIVE_TEXT("two"), 0, 8);
    // The third renderer has recorded nothing and adds no call; the other two replay in the order
    // in which they joined.
    main_renderer->Render();
    const std::vector<std::string> expected = {"SetColor 1 0 0 1", "DrawText one 0,0", "DrawText two 0,8"};
    EXPECT_EQ(main_renderer->Calls, expected);

    EXPECT_EQ(FindDebugRenderer(PRIMITIVE_TEXT("physics")), second.Get());
    // The destructor clears the current main renderer and then releases the list's entries. These
    // are the last references, so the links go dead and the name is no longer found.
    main_renderer.Reset();
    EXPECT_EQ(DEBUG_MAIN_RENDERER::GetMainRenderer(), nullptr);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(FindDebugRenderer(PRIMITIVE_TEXT("physics")), nullptr);
}

TEST(DebugRenderer, RetainedRendererLeavesTheMainListWhenDestroyed)
{
    COUNTED_REF_TO_<DEBUG_MAIN_RENDERER> main_renderer(new DEBUG_MAIN_RENDERER);
    {
        DEBUG_RETAINED_RENDERER on_stack(PRIMITIVE_TEXT("stack"));
        COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> kept(new DEBUG_RETAINED_RENDERER);
        EXPECT_EQ(main_renderer->GetRendererCount(), 2);
        EXPECT_EQ(main_renderer->GetRenderer(0), &on_stack);
    }
    // Being declared last, the variable kept goes first, but the list still refers to its
    // renderer. on_stack then takes itself off the list in its destructor, so one entry is left.
    EXPECT_EQ(main_renderer->GetRendererCount(), 1);
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> outside(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("out"), false));
    // The false argument keeps this renderer out of the list, so the count does not change.
    EXPECT_EQ(main_renderer->GetRendererCount(), 1);
}

// The list of named renderers holds links: it keeps no renderer alive, and names may repeat.
TEST(DebugRenderer, NamedRenderersAreFoundWhileTheyLive)
{
    COUNTED_REF_TO_<LOG_RENDERER> first(new LOG_RENDERER(PRIMITIVE_TEXT("twice")));
    COUNTED_REF_TO_<LOG_RENDERER> second(new LOG_RENDERER(PRIMITIVE_TEXT("twice")));
    COUNTED_LINK_TO_<LOG_RENDERER> watched(first.Get());
    // Of two renderers with the same name, the one constructed first is found.
    EXPECT_EQ(FindDebugRenderer(PRIMITIVE_TEXT("twice")), first.Get());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    first.Reset();
    EXPECT_FALSE(watched.IsValid());
    // Once the first is gone, the lookup reaches the second renderer of that name.
    EXPECT_EQ(FindDebugRenderer(PRIMITIVE_TEXT("twice")), second.Get());
    EXPECT_EQ(FindDebugRenderer(PRIMITIVE_TEXT("nobody")), nullptr);
}
} // namespace
