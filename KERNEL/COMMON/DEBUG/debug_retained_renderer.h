#pragma once

#include "KERNEL/COMMON/DEBUG/debug_render_command.h"
#include "KERNEL/COMMON/DEBUG/debug_renderer.h"
#include "KERNEL/COMMON/DEBUG/math_vector_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

// A renderer that records every primitive as a command, with the points, indices, texts and
// matrices it needs, so that the recording can be replayed onto another renderer. Recording
// only appends until Clear.
class DEBUG_RETAINED_RENDERER : public DEBUG_RENDERER
{
public:
    // Commands per block of the command list.
    static constexpr INT32 COMMAND_BLOCK_ITEM_COUNT = 64;
    // Matrices per block of the matrix list.
    static constexpr INT32 MATRIX_BLOCK_ITEM_COUNT = 32;

    // An unnamed renderer, added to the main renderer's list when there is one.
    DEBUG_RETAINED_RENDERER();
    // A named renderer, added to the main renderer's list when there is one.
    explicit DEBUG_RETAINED_RENDERER(const PRIMITIVE_TEXT &name);
    // A named renderer that stays out of the main renderer's list.
    DEBUG_RETAINED_RENDERER(const PRIMITIVE_TEXT &name, bool it_joins_main_renderer);
    // Leaves the main renderer's list.
    ~DEBUG_RETAINED_RENDERER() override;

    // Empties the recording, then records the colour (1, 1, 1, 1) and the identity matrix.
    void Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override;
    // Records the colour.
    void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override;
    // Records the three points.
    void DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                         const MATH_VECTOR_3 &up_direction) override;
    // Records the matrix.
    void SetMatrix(const MATH_MATRIX_4X4 &matrix) override;
    // Records the points.
    void DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count) override;
    // Records the indices, which count from the first of the points, and the points.
    void DrawIndexedLines(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                          INT32 point_count) override;
    // Records the indices, which count from the first of the points, and the points.
    void DrawIndexedTriangles(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                              INT32 point_count) override;
    // Records a strip of the two points.
    void DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to) override;
    // Records the three points as one indexed triangle.
    void DrawTriangle(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                      const MATH_VECTOR_3 &third) override;
    // Records three circles of 16 segments, in the XZ, YZ and XY planes.
    void DrawSphere(REAL32 radius) override;
    // Records the cone with both radii equal.
    void DrawCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index) override;
    // Records a circle of the first radius at minus the half height along the axis, one of the
    // second radius at plus the half height, and 8 lines joining them.
    void DrawCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height, INT32 axis_index) override;
    // Records the text at the position.
    void DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position) override;
    // Records the text at the column and row.
    void DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row) override;

    // Calls, for each recorded command in order, its operation on the target with the
    // recorded operands.
    void Replay(DEBUG_RENDERER &target) const;

    // Returns the number of recorded commands.
    INT32 GetCommandCount() const { return CommandList.GetItemCount(); }
    // Returns the recorded command at the index; the index is not checked.
    const DEBUG_RENDER_COMMAND &GetCommand(INT32 index) const { return CommandList[index]; }
    // Returns the recorded matrices.
    const PRIMITIVE_PLAIN_ROPE_OF_<MATH_MATRIX_4X4> &GetMatrixList() const { return MatrixList; }
    // Returns the recorded texts.
    const PRIMITIVE_TEXT_ARRAY &GetTextArray() const { return TextArray; }
    // Returns the recorded points.
    const MATH_VECTOR_ARRAY &GetPointArray() const { return PointArray; }
    // Returns the recorded indices.
    const PRIMITIVE_INDEX_ARRAY &GetIndexArray() const { return IndexArray; }

private:
    // Sets the block sizes of the lists.
    void InitializeLists();
    // Appends a command of the kind and returns it.
    DEBUG_RENDER_COMMAND &AddCommand(INT32 kind);
    // Appends the points and returns the index of the first.
    INT32 AddPoints(const MATH_VECTOR_3 *point_array, INT32 point_count);
    // Records indexed lines or triangles.
    void AddIndexedCommand(INT32 kind, const INT32 *index_array, INT32 index_count,
                           const MATH_VECTOR_3 *point_array, INT32 point_count);
    // Records a closed circle of 16 segments about the centre in the plane of the two axes
    // after the axis index.
    void DrawCircle(const MATH_VECTOR_3 &centre, REAL32 radius, INT32 axis_index);

    PRIMITIVE_PLAIN_ROPE_OF_<DEBUG_RENDER_COMMAND> CommandList;
    PRIMITIVE_PLAIN_ROPE_OF_<MATH_MATRIX_4X4> MatrixList;
    PRIMITIVE_TEXT_ARRAY TextArray;
    MATH_VECTOR_ARRAY PointArray;
    PRIMITIVE_INDEX_ARRAY IndexArray;
};
