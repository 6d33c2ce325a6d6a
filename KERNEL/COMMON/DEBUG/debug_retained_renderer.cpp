/*
 * Records drawing calls and replays them later, in the same order, onto another renderer. Each
 * call appends its points, indices, matrix or text to a list of its own and adds a command that
 * refers to them by index; Replay turns each command back into a call on the target. Shapes are
 * built from line strips, so they end up as ordinary commands. Construction can enter the
 * recording into the main renderer's list, destruction takes it out, and Clear starts the
 * recording afresh.
 */
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"

#include "KERNEL/COMMON/DEBUG/debug_main_renderer.h"

#include <cmath>

namespace
{
// A circle takes one point more than this, to close it.
constexpr INT32 CIRCLE_SEGMENT_COUNT = 16;
// Divides the segment count evenly, so each side line of a cone starts and ends on a corner of the
// drawn circles: every second one, 45 degrees apart.
constexpr INT32 CONE_LINE_COUNT = 8;

} // namespace

DEBUG_RETAINED_RENDERER::DEBUG_RETAINED_RENDERER()
{
    // Comes before joining the main renderer, so the lists are set up by the time the recording
    // can be replayed.
    InitializeLists();
    // The main renderer's list holds a reference, so a joined renderer stays alive until it is
    // removed there or that list is released. When no main renderer exists yet, this one is not
    // entered later by itself.
    if (DEBUG_MAIN_RENDERER *main_renderer = DEBUG_MAIN_RENDERER::GetMainRenderer())
        main_renderer->AddRenderer(this);
}

DEBUG_RETAINED_RENDERER::DEBUG_RETAINED_RENDERER(const PRIMITIVE_TEXT &name) : DEBUG_RENDERER(name)
{
    InitializeLists();
    if (DEBUG_MAIN_RENDERER *main_renderer = DEBUG_MAIN_RENDERER::GetMainRenderer())
        main_renderer->AddRenderer(this);
}

DEBUG_RETAINED_RENDERER::DEBUG_RETAINED_RENDERER(const PRIMITIVE_TEXT &name, bool it_joins_main_renderer)
    : DEBUG_RENDERER(name)
{
    InitializeLists();
    DEBUG_MAIN_RENDERER *main_renderer = DEBUG_MAIN_RENDERER::GetMainRenderer();
    // Without joining, the renderer can still be found by its name, but it is drawn only when
    // someone replays it.
    if (it_joins_main_renderer && main_renderer != nullptr)
        main_renderer->AddRenderer(this);
}

DEBUG_RETAINED_RENDERER::~DEBUG_RETAINED_RENDERER()
{
    // There may be no main renderer any more, or this one may never have joined it; removing an
    // unlisted renderer does nothing.
    if (DEBUG_MAIN_RENDERER *main_renderer = DEBUG_MAIN_RENDERER::GetMainRenderer())
        main_renderer->RemoveRenderer(this);
}

void DEBUG_RETAINED_RENDERER::InitializeLists()
{
    CommandList.SetBlockItemCount(COMMAND_BLOCK_ITEM_COUNT);
    MatrixList.SetBlockItemCount(MATRIX_BLOCK_ITEM_COUNT);
}

DEBUG_RENDER_COMMAND &DEBUG_RETAINED_RENDERER::AddCommand(INT32 kind)
{
    DEBUG_RENDER_COMMAND &command = *static_cast<DEBUG_RENDER_COMMAND *>(CommandList.AddItem());
    // Resets all operand words to zero, so those a caller leaves unset have a defined value.
    command = DEBUG_RENDER_COMMAND();
    command.Kind = kind;
    return command;
}

// Returns where the new points start: with 5 points held, adding 3 returns 5 and they become 5 to
// 7. Commands keep such indices instead of pointers, which would go stale when the array grows and
// moves. A count of 0 or less adds nothing and returns the current end.
INT32 DEBUG_RETAINED_RENDERER::AddPoints(const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    const INT32 first_point = PointArray.GetItemCount();
    if (point_count > 0)
        PointArray.ReplaceRange(first_point, 0, point_count, point_array);
    return first_point;
}

void DEBUG_RETAINED_RENDERER::Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
    // The five lists must be emptied together, because the commands index into the other four.
    CommandList.SetEmpty();
    MatrixList.SetEmpty();
    TextArray.SetEmpty();
    PointArray.SetEmpty();
    IndexArray.SetEmpty();
    // Colour and matrix carry over between replayed recordings, so a cleared one begins by setting
    // both: white and the identity. It therefore holds two commands and one matrix, not none.
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    SetMatrix(MATH_MATRIX_4X4::Identity);
}

void DEBUG_RETAINED_RENDERER::SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
    DEBUG_RENDER_COMMAND &command = AddCommand(DEBUG_RENDER_COMMAND_KIND_Color);
    command.SetReal(1, red);
    command.SetReal(2, green);
    command.SetReal(3, blue);
    command.SetReal(4, alpha);
}

void DEBUG_RETAINED_RENDERER::DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                                              const MATH_VECTOR_3 &up_direction)
{
    // The up direction is stored among the points although it is not a position; Replay hands it
    // back unchanged as the third argument.
    const MATH_VECTOR_3 point_array[3] = {origin, forward_point, up_direction};
    const INT32 first_point = AddPoints(point_array, 3);
    DEBUG_RENDER_COMMAND &command = AddCommand(DEBUG_RENDER_COMMAND_KIND_Orientation);
    command.SetInteger(1, first_point);
    command.SetInteger(2, first_point + 1);
    command.SetInteger(3, first_point + 2);
}

void DEBUG_RETAINED_RENDERER::SetMatrix(const MATH_MATRIX_4X4 &matrix)
{
    *static_cast<MATH_MATRIX_4X4 *>(MatrixList.AddItem()) = matrix;
    // The matrix was appended just before, so its index is the count less one. The first matrix
    // after the lists are emptied gets index 0.
    AddCommand(DEBUG_RENDER_COMMAND_KIND_Matrix).SetInteger(1, MatrixList.GetItemCount() - 1);
}

void DEBUG_RETAINED_RENDERER::DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    // The points are copied, so the caller's array may be reused or go out of scope once the call
    // returns.
    const INT32 first_point = AddPoints(point_array, point_count);
    DEBUG_RENDER_COMMAND &command = AddCommand(DEBUG_RENDER_COMMAND_KIND_LineStrip);
    command.SetInteger(1, first_point);
    command.SetInteger(2, point_count);
}

void DEBUG_RETAINED_RENDERER::AddIndexedCommand(INT32 kind, const INT32 *index_array, INT32 index_count,
                                                const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    // The indices are stored as given, counting from the first point of this call and not of the
    // whole array. Replay passes the start of this call's points along with them, so index 0 still
    // means the same point.
    const INT32 first_index = IndexArray.GetItemCount();
    if (index_count > 0)
        IndexArray.ReplaceRange(first_index, 0, index_count, index_array);
    const INT32 first_point = AddPoints(point_array, point_count);
    DEBUG_RENDER_COMMAND &command = AddCommand(kind);
    command.SetInteger(1, first_index);
    command.SetInteger(2, index_count);
    command.SetInteger(3, first_point);
    command.SetInteger(4, point_count);
}

void DEBUG_RETAINED_RENDERER::DrawIndexedLines(const INT32 *index_array, INT32 index_count,
                                               const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    AddIndexedCommand(DEBUG_RENDER_COMMAND_KIND_IndexedLines, index_array, index_count, point_array,
                      point_count);
}

void DEBUG_RETAINED_RENDERER::DrawIndexedTriangles(const INT32 *index_array, INT32 index_count,
                                                   const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    AddIndexedCommand(DEBUG_RENDER_COMMAND_KIND_IndexedTriangles, index_array, index_count, point_array,
                      point_count);
}

void DEBUG_RETAINED_RENDERER::DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
    const MATH_VECTOR_3 point_array[2] = {from, to};
    // Each line is a command of its own with two points: the 12 edges of DEBUG_RENDERER::DrawBox
    // take 12 commands and 24 points.
    DrawLineStrip(point_array, 2);
}

void DEBUG_RETAINED_RENDERER::DrawTriangle(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                                           const MATH_VECTOR_3 &third)
{
    // The indices count within this one triangle, so the same three serve every call.
    static const INT32 index_array[3] = {0, 1, 2};
    const MATH_VECTOR_3 point_array[3] = {first, second, third};
    DrawIndexedTriangles(index_array, 3, point_array, 3);
}

void DEBUG_RETAINED_RENDERER::DrawCircle(const MATH_VECTOR_3 &centre, REAL32 radius, INT32 axis_index)
{
    MATH_VECTOR_3 point_array[CIRCLE_SEGMENT_COUNT + 1];
    // The bound is inclusive: point 16 lies at the full turn, on top of point 0, and closes the
    // circle.
    for (INT32 index = 0; index <= CIRCLE_SEGMENT_COUNT; ++index)
        point_array[index] =
            centre +
            GetAxialPoint(axis_index, REAL32(index) * 2.0f * PI / CIRCLE_SEGMENT_COUNT, radius, 0.0f);
    DrawLineStrip(point_array, CIRCLE_SEGMENT_COUNT + 1);
}

void DEBUG_RETAINED_RENDERER::DrawSphere(REAL32 radius)
{
    const MATH_VECTOR_3 centre(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_3 point_array[CIRCLE_SEGMENT_COUNT + 1];
    // The XZ, YZ and XY planes: the cosine on the first axis, the sine on the second.
    const INT32 plane_axis_table[3][2] = {{0, 2}, {1, 2}, {0, 1}};
    // Three closed circles, one in each plane, give 3 strips and 51 points in all. The table is
    // needed because GetAxialPoint would put the cosine on Z and the sine on X for the circle
    // about Y.
    for (const auto &plane_axes : plane_axis_table)
    {
        for (INT32 index = 0; index <= CIRCLE_SEGMENT_COUNT; ++index)
        {
            const REAL32 angle = REAL32(index) * 2.0f * PI / CIRCLE_SEGMENT_COUNT;
            // Sets all three coordinates to zero first, so the axis outside the plane stays there;
            // the next two lines fill the others.
            point_array[index] = centre;
            point_array[index][plane_axes[0]] = radius * std::cos(angle);
            point_array[index][plane_axes[1]] = radius * std::sin(angle);
        }
        DrawLineStrip(point_array, CIRCLE_SEGMENT_COUNT + 1);
    }
}

void DEBUG_RETAINED_RENDERER::DrawCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index)
{
    // A cylinder is a cone whose two radii are equal.
    DrawCone(radius, radius, half_height, axis_index);
}

void DEBUG_RETAINED_RENDERER::DrawCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height,
                                       INT32 axis_index)
{
    MATH_VECTOR_3 first_centre(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_3 second_centre(0.0f, 0.0f, 0.0f);
    // The first radius belongs to the negative end of the axis, the second to the positive one.
    first_centre[axis_index] = -half_height;
    second_centre[axis_index] = half_height;
    DrawCircle(first_centre, first_radius, axis_index);
    DrawCircle(second_centre, second_radius, axis_index);
    // Together with the two circles this makes 10 commands and 50 points: 2 strips of 17 points
    // and 8 lines of 2.
    for (INT32 index = 0; index < CONE_LINE_COUNT; ++index)
    {
        const REAL32 angle = REAL32(index) * 2.0f * PI / CONE_LINE_COUNT;
        DrawLine(GetAxialPoint(axis_index, angle, first_radius, -half_height),
                 GetAxialPoint(axis_index, angle, second_radius, half_height));
    }
}

void DEBUG_RETAINED_RENDERER::DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position)
{
    TextArray.AppendItem(text);
    DEBUG_RENDER_COMMAND &command = AddCommand(DEBUG_RENDER_COMMAND_KIND_Text);
    // Marks the text as placed in space, which makes Replay read words 5 to 7 as reals and ignore
    // the column and row.
    command.SetInteger(1, 1);
    command.SetInteger(2, TextArray.GetItemCount() - 1);
    command.SetReal(5, position.X);
    command.SetReal(6, position.Y);
    command.SetReal(7, position.Z);
}

void DEBUG_RETAINED_RENDERER::DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row)
{
    TextArray.AppendItem(text);
    DEBUG_RENDER_COMMAND &command = AddCommand(DEBUG_RENDER_COMMAND_KIND_Text);
    // Marks the text as placed on the screen, with the column and row in words 3 and 4 as
    // integers.
    command.SetInteger(1, 0);
    command.SetInteger(2, TextArray.GetItemCount() - 1);
    command.SetInteger(3, column);
    command.SetInteger(4, row);
}

void DEBUG_RETAINED_RENDERER::Replay(DEBUG_RENDERER &target) const
{
    // Replayed onto itself, the recording would grow under the walk.
    if (&target == this)
        return;
    // The recording is only read, so it can be replayed any number of times. Order matters, as a
    // colour or matrix applies to the commands after it.
    for (INT32 command_index = 0; command_index < CommandList.GetItemCount(); ++command_index)
    {
        const DEBUG_RENDER_COMMAND &command = CommandList[command_index];
        switch (command.Kind)
        {
        case DEBUG_RENDER_COMMAND_KIND_LineStrip:
            // The target gets a pointer into this recording's own array and must copy the points
            // if it needs them after the call. The indexed commands pass theirs in the same way.
            target.DrawLineStrip(PointArray.GetItemArray() + command.GetInteger(1), command.GetInteger(2));
            break;
        case DEBUG_RENDER_COMMAND_KIND_IndexedLines:
            target.DrawIndexedLines(IndexArray.GetItemArray() + command.GetInteger(1), command.GetInteger(2),
                                    PointArray.GetItemArray() + command.GetInteger(3), command.GetInteger(4));
            break;
        case DEBUG_RENDER_COMMAND_KIND_IndexedTriangles:
            target.DrawIndexedTriangles(
                IndexArray.GetItemArray() + command.GetInteger(1), command.GetInteger(2),
                PointArray.GetItemArray() + command.GetInteger(3), command.GetInteger(4));
            break;
        case DEBUG_RENDER_COMMAND_KIND_Text:
            // Word[0] is operand word 1, since operands are numbered from 1. Only its low byte
            // decides, so the upper bits have no effect.
            if ((command.Word[0] & 0xFF) == 0)
                target.DrawText(TextArray[command.GetInteger(2)], command.GetInteger(3),
                                command.GetInteger(4));
            else
                target.DrawTextAt(TextArray[command.GetInteger(2)],
                                  MATH_VECTOR_3(command.GetReal(5), command.GetReal(6), command.GetReal(7)));
            break;
        case DEBUG_RENDER_COMMAND_KIND_Color:
            target.SetColor(command.GetReal(1), command.GetReal(2), command.GetReal(3), command.GetReal(4));
            break;
        case DEBUG_RENDER_COMMAND_KIND_Clear:
            target.Clear(command.GetReal(1), command.GetReal(2), command.GetReal(3), command.GetReal(4));
            break;
        case DEBUG_RENDER_COMMAND_KIND_Orientation:
            target.DrawOrientation(PointArray[command.GetInteger(1)], PointArray[command.GetInteger(2)],
                                   PointArray[command.GetInteger(3)]);
            break;
        case DEBUG_RENDER_COMMAND_KIND_Matrix:
            target.SetMatrix(MatrixList[command.GetInteger(1)]);
            break;
        // Kinds without a case, such as None, are skipped and the walk goes on.
        default:
            break;
        }
    }
}
