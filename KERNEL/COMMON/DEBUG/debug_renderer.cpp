/*
 * Turns debug shapes, text output and matrix helpers into calls of a few virtual primitives, which
 * do nothing here and are meant to be overridden. Curved shapes are computed as one spiral of
 * points and handed to DrawLineStrip, boxes go out as single lines, and the pose helpers end in
 * SetMatrix. PrintText draws at a text cursor kept in the renderer and then advances it. Named
 * renderers also enter a shared list on construction and leave it on destruction, and
 * FindDebugRenderer searches that list.
 */
#include "KERNEL/COMMON/DEBUG/debug_renderer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <cmath>

namespace
{

// Links rather than references, so being listed does not keep a renderer alive.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_LINK_TO_<DEBUG_RENDERER>> RENDERER_LINK_ARRAY;

// The named renderers, held by links; the list goes at exit.
RENDERER_LINK_ARRAY &GetNamedRendererArray()
{
    // A named renderer with static storage reaches this from its own constructor, so the list is
    // complete before that renderer is and is destroyed after it. Its destructor can therefore
    // still use the list.
    static RENDERER_LINK_ARRAY named_renderer_array;
    return named_renderer_array;
}

// Appends without looking for an equal name, so several renderers may share one; FindDebugRenderer
// then returns the earliest that still lives.
void AddNamedRenderer(DEBUG_RENDERER *renderer)
{
    RENDERER_LINK_ARRAY &array = GetNamedRendererArray();
    array.SetItemCount(array.GetItemCount() + 1);
    array.GetLastItem() = renderer;
}

// Drops the renderer's links, so that no link outlives a renderer that is not on the heap.
void RemoveNamedRenderer(const DEBUG_RENDERER *renderer)
{
    RENDERER_LINK_ARRAY &array = GetNamedRendererArray();
    // Walks from the end, so that removing an item does not shift the ones still to be visited.
    for (INT32 index = array.GetItemCount() - 1; index >= 0; --index)
    {
        if (array[index].GetAddress() == renderer)
            array.ReplaceRange(index, 1, 0, nullptr);
    }
}

} // namespace

// The modulo wraps the two other axes around: for axis 1 the offset goes to Y, the cosine to Z and
// the sine to X. The axis index must be 0, 1 or 2, as it is used unchecked.
MATH_VECTOR_3 DEBUG_RENDERER::GetAxialPoint(INT32 axis_index, REAL32 angle, REAL32 radius, REAL32 offset)
{
    MATH_VECTOR_3 point(0.0f, 0.0f, 0.0f);
    point[axis_index] = offset;
    point[(axis_index + 1) % 3] = radius * std::cos(angle);
    point[(axis_index + 2) % 3] = radius * std::sin(angle);
    return point;
}

DEBUG_RENDERER::DEBUG_RENDERER()
    : TextScreenWidth(TEXT_SCREEN_WIDTH), TextScreenHeight(TEXT_SCREEN_HEIGHT), TextColumn(0), TextRow(0),
      ItIsNamed(false)
{
}

DEBUG_RENDERER::DEBUG_RENDERER(const PRIMITIVE_TEXT &name) : DEBUG_RENDERER()
{
    Name = name;
    // The flag, not the text of the name, tells the destructor whether there is a list entry to
    // drop.
    ItIsNamed = true;
    AddNamedRenderer(this);
}

DEBUG_RENDERER::~DEBUG_RENDERER()
{
    if (ItIsNamed)
        RemoveNamedRenderer(this);
}

void DEBUG_RENDERER::Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
}

void DEBUG_RENDERER::SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
}

void DEBUG_RENDERER::DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                                     const MATH_VECTOR_3 &up_direction)
{
}

void DEBUG_RENDERER::SetMatrix(const MATH_MATRIX_4X4 &matrix)
{
}

void DEBUG_RENDERER::DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count)
{
}

void DEBUG_RENDERER::DrawIndexedLines(const INT32 *index_array, INT32 index_count,
                                      const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    // An odd last index is left out: 5 indices give 2 lines. The indices are not checked against
    // point_count.
    for (INT32 index = 0; index + 1 < index_count; index += 2)
        DrawLine(point_array[index_array[index]], point_array[index_array[index + 1]]);
}

// Unlike the indexed lines, this does not fall back to single triangles, so a class that wants
// them must override it.
void DEBUG_RENDERER::DrawIndexedTriangles(const INT32 *index_array, INT32 index_count,
                                          const MATH_VECTOR_3 *point_array, INT32 point_count)
{
}

void DEBUG_RENDERER::DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
}

void DEBUG_RENDERER::DrawTriangle(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                                  const MATH_VECTOR_3 &third)
{
}

void DEBUG_RENDERER::DrawSquare(REAL32 half_size)
{
    const MATH_VECTOR_3 lower_left(-half_size, -half_size, 0.0f);
    const MATH_VECTOR_3 lower_right(half_size, -half_size, 0.0f);
    const MATH_VECTOR_3 upper_right(half_size, half_size, 0.0f);
    const MATH_VECTOR_3 upper_left(-half_size, half_size, 0.0f);
    // Both triangles run counter-clockwise when X points right and Y up, so they face the same
    // way.
    DrawTriangle(lower_left, lower_right, upper_right);
    DrawTriangle(upper_right, upper_left, lower_left);
}

void DEBUG_RENDERER::DrawSphere(REAL32 radius)
{
    // Refilled by each call, so a DrawLineStrip that keeps the points must copy them. The same
    // holds for the arrays of the other spirals.
    static MATH_VECTOR_3 point_array[73];
    for (INT32 index = 0; index < 73; ++index)
    {
        // (0, 0, r) turned about X by 20 degrees a point, then about Y by 5 degrees a point.
        const REAL32 x_angle = REAL32(index) * 20.0f * PI / 180.0f;
        // Over the 72 steps the X angle makes four full turns and the Y angle one, so the last
        // point falls back on the first and closes the spiral.
        const REAL32 y_angle = REAL32(index) * 5.0f * PI / 180.0f;
        const REAL32 y = -radius * std::sin(x_angle);
        const REAL32 z = radius * std::cos(x_angle);
        point_array[index] = MATH_VECTOR_3(z * std::sin(y_angle), y, z * std::cos(y_angle));
    }
    DrawLineStrip(point_array, 73);
}

void DEBUG_RENDERER::DrawSolidSphere(REAL32 radius)
{
    // Goes through the virtual call, so a class that overrides DrawSphere changes its solid sphere
    // too. The other solid shapes work the same way.
    DrawSphere(radius);
}

void DEBUG_RENDERER::DrawCapsule(REAL32 radius, REAL32 half_length, INT32 axis_index)
{
    static MATH_VECTOR_3 point_array[145];
    // With radius 1 and half length 3 the total is 4 and the cap share below is 1/8. The spiral
    // climbs from -4 to 4, so its first eighth covers -4 to -3, exactly the height of the cap. A
    // total of 0 gives a share of 0, which avoids the division and skips both cap branches.
    const REAL32 total_half_length = radius + half_length;
    // The share of the spiral at either end where the radius closes like a cap.
    const REAL32 cap_share = total_half_length > 0.0f ? radius / (2.0f * total_half_length) : 0.0f;
    for (INT32 index = 0; index < 145; ++index)
    {
        const REAL32 e = REAL32(index) / 144.0f;
        REAL32 point_radius = radius;
        if (cap_share > 0.0f && e < cap_share)
        {
            // Runs from 1 at the tip to 0 where the cap meets the straight part. The radius thus
            // grows from 0 to full; halfway, h is 0.5 and the radius 0.875 of the full one.
            const REAL32 h = 1.0f - e / cap_share;
            point_radius = radius * (1.0f - h * h * h);
        }
        else if (cap_share > 0.0f && 1.0f - e < cap_share)
        {
            const REAL32 h = 1.0f - (1.0f - e) / cap_share;
            point_radius = radius * (1.0f - h * h * h);
        }
        // The angle makes 20 turns in 144 steps, 50 degrees a step, while the offset climbs evenly
        // from one tip to the other.
        point_array[index] =
            GetAxialPoint(axis_index, e * 40.0f * PI, point_radius, (2.0f * e - 1.0f) * total_half_length);
    }
    DrawLineStrip(point_array, 145);
}

void DEBUG_RENDERER::DrawSolidCapsule(REAL32 radius, REAL32 half_length, INT32 axis_index)
{
    DrawCapsule(radius, half_length, axis_index);
}

void DEBUG_RENDERER::DrawCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index)
{
    static MATH_VECTOR_3 point_array[73];
    for (INT32 index = 0; index < 73; ++index)
    {
        const REAL32 t = REAL32(index) / 72.0f;
        // The factor 1.2 overshoots and is clamped, so points 0 to 6 stay at the lower end and 66
        // to 72 at the upper one. At 50 degrees a step, that draws 300 degrees of rim at each end,
        // with the climb in between.
        const REAL32 share = std::fmin(std::fmax((2.0f * t - 1.0f) * 1.2f, -1.0f), 1.0f);
        point_array[index] = GetAxialPoint(axis_index, t * 20.0f * PI, radius, half_height * share);
    }
    DrawLineStrip(point_array, 73);
}

void DEBUG_RENDERER::DrawSolidCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index)
{
    DrawCylinder(radius, half_height, axis_index);
}

void DEBUG_RENDERER::DrawCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height, INT32 axis_index)
{
    static MATH_VECTOR_3 point_array[73];
    for (INT32 index = 0; index < 73; ++index)
    {
        const REAL32 t = REAL32(index) / 72.0f;
        // Radius and offset both change evenly with t. From radius 2 to 0, point 36 has t = 0.5,
        // so radius 1 at offset 0. Nothing is clamped, so the ends get no flat rim.
        point_array[index] =
            GetAxialPoint(axis_index, t * 20.0f * PI, first_radius + (second_radius - first_radius) * t,
                          (2.0f * t - 1.0f) * half_height);
    }
    DrawLineStrip(point_array, 73);
}

void DEBUG_RENDERER::DrawSolidCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height,
                                   INT32 axis_index)
{
    DrawCone(first_radius, second_radius, half_height, axis_index);
}

void DEBUG_RENDERER::DrawBox(const MATH_VECTOR_3 &half_extents)
{
    // Corner i has the sign of bit 0 on X, bit 1 on Y and bit 2 on Z.
    MATH_VECTOR_3 corner_array[8];
    for (INT32 index = 0; index < 8; ++index)
        corner_array[index] = MATH_VECTOR_3((index & 1) ? half_extents.X : -half_extents.X,
                                            (index & 2) ? half_extents.Y : -half_extents.Y,
                                            (index & 4) ? half_extents.Z : -half_extents.Z);
    // Two corners share an edge when their numbers differ in one bit. Drawing only from the corner
    // where that bit is clear gives each edge once: corner 0 leads to 1, 2 and 4, corner 7 to
    // none.
    for (INT32 index = 0; index < 8; ++index)
    {
        for (INT32 bit = 1; bit < 8; bit <<= 1)
        {
            if ((index & bit) == 0)
                DrawLine(corner_array[index], corner_array[index | bit]);
        }
    }
}

void DEBUG_RENDERER::DrawSolidBox(const MATH_VECTOR_3 &half_extents)
{
    DrawBox(half_extents);
}

void DEBUG_RENDERER::SetTextPosition(INT32 column, INT32 row)
{
    TextColumn = column;
    TextRow = row;
}

INT32 DEBUG_RENDERER::NewLines(INT32 count)
{
    TextColumn = 0;
    // Two lines move the row down by 16 pixels. Nothing stops the cursor at the bottom of the text
    // screen.
    TextRow += CHARACTER_CELL_SIZE * count;
    return CHARACTER_CELL_SIZE * count;
}

void DEBUG_RENDERER::PrintText(const PRIMITIVE_TEXT &text)
{
    // Drawn before the cursor moves. From column 16, row 8, "abc" leaves the cursor at column 40,
    // while "ab\n" leaves it at column 0, row 16.
    DrawText(text, TextColumn, TextRow);
    INT32 line_feed_count = 0;
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
        line_feed_count += text.GetCharacters()[index] == '\n';
    // Characters after the last line feed do not move the column: after "a\nb" the cursor is at
    // column 0 of the next row.
    if (line_feed_count > 0)
        NewLines(line_feed_count);
    else
        TextColumn += CHARACTER_CELL_SIZE * text.GetCharacterCount();
}

void DEBUG_RENDERER::DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position)
{
}

void DEBUG_RENDERER::DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row)
{
}

void DEBUG_RENDERER::SetPose(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation)
{
    MATH_MATRIX_4X4 matrix;
    matrix.SetFromPose(position, rotation);
    SetMatrix(matrix);
}

void DEBUG_RENDERER::SetTranslation(const MATH_VECTOR_3 &translation)
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    // The translation belongs in row 3, as the rows hold the axes; DrawRotation reads its Y and Z
    // axes from rows 1 and 2.
    matrix.Element[3][0] = translation.X;
    matrix.Element[3][1] = translation.Y;
    matrix.Element[3][2] = translation.Z;
    SetMatrix(matrix);
}

void DEBUG_RENDERER::ResetMatrix()
{
    SetMatrix(MATH_MATRIX_4X4::Identity);
}

void DEBUG_RENDERER::DrawRotation(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation)
{
    MATH_MATRIX_4X4 matrix;
    matrix.SetFromRotation(rotation);
    const MATH_VECTOR_3 z_axis(matrix.Element[2][0], matrix.Element[2][1], matrix.Element[2][2]);
    const MATH_VECTOR_3 y_axis(matrix.Element[1][0], matrix.Element[1][1], matrix.Element[1][2]);
    // The second argument is a point, so the position is added to the axis; the third is a
    // direction and stays relative. The current matrix is not changed.
    DrawOrientation(position, position + z_axis, y_axis);
}

void DEBUG_RENDERER::DrawCross(const MATH_VECTOR_3 &position, REAL32 size)
{
    // The translation stays set after the cross is drawn, so a caller that draws on must set its
    // own matrix again.
    SetTranslation(position);
    const REAL32 half_size = 0.5f * size;
    DrawLine(MATH_VECTOR_3(-half_size, 0.0f, 0.0f), MATH_VECTOR_3(half_size, 0.0f, 0.0f));
    DrawLine(MATH_VECTOR_3(0.0f, -half_size, 0.0f), MATH_VECTOR_3(0.0f, half_size, 0.0f));
    DrawLine(MATH_VECTOR_3(0.0f, 0.0f, -half_size), MATH_VECTOR_3(0.0f, 0.0f, half_size));
}

void DEBUG_RENDERER::DrawAxes(REAL32 length)
{
    const MATH_VECTOR_3 origin(0.0f, 0.0f, 0.0f);
    // The colour is not restored: whatever is drawn afterwards without a new colour is blue.
    SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    DrawLine(origin, MATH_VECTOR_3(length, 0.0f, 0.0f));
    SetColor(0.0f, 1.0f, 0.0f, 1.0f);
    DrawLine(origin, MATH_VECTOR_3(0.0f, length, 0.0f));
    SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    DrawLine(origin, MATH_VECTOR_3(0.0f, 0.0f, length));
}

void DEBUG_RENDERER::DrawAxes(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation, REAL32 length)
{
    SetPose(position, rotation);
    DrawAxes(length);
}

void DEBUG_RENDERER::DrawAxes(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &direction, REAL32 length)
{
    MATH_ROTATION rotation;
    rotation.SetFromDirection(direction);
    SetPose(position, rotation);
    DrawAxes(length);
}

META_DEFINE_NAMED_CLASS(DEBUG_RENDERER, "DEBUG_RENDERER")

DEBUG_RENDERER *FindDebugRenderer(const PRIMITIVE_TEXT &name)
{
    RENDERER_LINK_ARRAY &array = GetNamedRendererArray();
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
    {
        // Null for a renderer that no longer lives; such entries are passed over. The pointer
        // returned to the caller carries no reference.
        DEBUG_RENDERER *renderer = array[index].Get();
        if (renderer != nullptr && renderer->GetName() == name)
            return renderer;
    }
    return nullptr;
}
