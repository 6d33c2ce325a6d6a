#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class MATH_ROTATION;

// The drawing interface for debugging: wireframe shapes, lines and text. Its primitives do
// nothing; its shapes are built from the primitives, so a class that implements the
// primitives draws every shape. Texts are placed on a virtual screen of 320 x 200 pixels,
// 8 x 8 pixels per character cell. An axis index is 0 for X, 1 for Y and 2 for Z.
class DEBUG_RENDERER : public META_COUNTED_OBJECT
{
public:
    // The width and height of the text screen, in virtual pixels.
    static constexpr INT32 TEXT_SCREEN_WIDTH = 320;
    static constexpr INT32 TEXT_SCREEN_HEIGHT = 200;
    // The width and height of a character cell, in virtual pixels.
    static constexpr INT32 CHARACTER_CELL_SIZE = 8;

    // An unnamed renderer with the text cursor at the top left.
    DEBUG_RENDERER();
    // A named renderer, entered (by a link that keeps it alive no more) into the list of
    // named renderers that FindDebugRenderer searches.
    explicit DEBUG_RENDERER(const PRIMITIVE_TEXT &name);
    // Leaves the list of named renderers.
    ~DEBUG_RENDERER() override;

    DEBUG_RENDERER(const DEBUG_RENDERER &) = delete;
    DEBUG_RENDERER &operator=(const DEBUG_RENDERER &) = delete;

    // Clears the drawing with the colour.
    virtual void Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha);
    // Sets the colour of what follows.
    virtual void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha);
    // Draws a frame: the origin, a point along its forward axis and its up direction.
    virtual void DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                                 const MATH_VECTOR_3 &up_direction);
    // Sets the matrix that places what follows.
    virtual void SetMatrix(const MATH_MATRIX_4X4 &matrix);
    // Draws lines joining the points in order.
    virtual void DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count);
    // Draws a line for each pair of indices into the points.
    virtual void DrawIndexedLines(const INT32 *index_array, INT32 index_count,
                                  const MATH_VECTOR_3 *point_array, INT32 point_count);
    // Draws a triangle for each three indices into the points.
    virtual void DrawIndexedTriangles(const INT32 *index_array, INT32 index_count,
                                      const MATH_VECTOR_3 *point_array, INT32 point_count);
    // Draws a line.
    virtual void DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to);
    // Draws a triangle.
    virtual void DrawTriangle(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                              const MATH_VECTOR_3 &third);
    // Draws the square of the half size in the XY plane as two triangles.
    virtual void DrawSquare(REAL32 half_size);
    // Draws a sphere of the radius about the origin as a spiral of 73 points.
    virtual void DrawSphere(REAL32 radius);
    // Draws a solid sphere: the sphere.
    virtual void DrawSolidSphere(REAL32 radius);
    // Draws a capsule along the axis as a spiral of 145 points.
    virtual void DrawCapsule(REAL32 radius, REAL32 half_length, INT32 axis_index);
    // Draws a solid capsule: the capsule.
    virtual void DrawSolidCapsule(REAL32 radius, REAL32 half_length, INT32 axis_index);
    // Draws a cylinder along the axis as a spiral of 73 points.
    virtual void DrawCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index);
    // Draws a solid cylinder: the cylinder.
    virtual void DrawSolidCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index);
    // Draws a cone from the first radius to the second along the axis as a spiral of 73 points.
    virtual void DrawCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height, INT32 axis_index);
    // Draws a solid cone: the cone.
    virtual void DrawSolidCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height,
                               INT32 axis_index);
    // Draws the 12 edges of the box of the half extents about the origin.
    virtual void DrawBox(const MATH_VECTOR_3 &half_extents);
    // Draws a solid box: the box.
    virtual void DrawSolidBox(const MATH_VECTOR_3 &half_extents);
    // Moves the text cursor.
    virtual void SetTextPosition(INT32 column, INT32 row);
    // Moves the text cursor to column 0, count lines down; returns the pixels moved down.
    virtual INT32 NewLines(INT32 count);
    // Draws the text at the cursor; then goes down a line per line feed of the text, or, when
    // it holds none, right by a cell per character.
    virtual void PrintText(const PRIMITIVE_TEXT &text);
    // Draws the text at the position in space.
    virtual void DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position);
    // Draws the text at the column and row of the text screen.
    virtual void DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row);

    // Sets the matrix of the position and rotation.
    void SetPose(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation);
    // Sets the matrix of the translation.
    void SetTranslation(const MATH_VECTOR_3 &translation);
    // Sets the identity matrix.
    void ResetMatrix();
    // Draws the frame of the rotation at the position: its Z axis forward, its Y axis up.
    void DrawRotation(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation);
    // Places the matrix at the position and draws three lines of the size along X, Y and Z,
    // centred on it.
    void DrawCross(const MATH_VECTOR_3 &position, REAL32 size);
    // Draws the axes from the origin, of the length: X red, Y green, Z blue.
    void DrawAxes(REAL32 length);
    // Sets the pose of the position and rotation, then draws the axes.
    void DrawAxes(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation, REAL32 length);
    // Sets the pose of the position with the direction as Z axis, then draws the axes.
    void DrawAxes(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &direction, REAL32 length);

    // Returns the renderer's name, empty when unnamed.
    const PRIMITIVE_TEXT &GetName() const { return Name; }
    // Returns the text cursor's column, in virtual pixels.
    INT32 GetTextColumn() const { return TextColumn; }
    // Returns the text cursor's row, in virtual pixels.
    INT32 GetTextRow() const { return TextRow; }

    META_DECLARE_CLASS()

protected:
    static constexpr REAL32 PI = 3.14159265358979f;

    // Returns the point at the angle and radius in the plane of the two axes after the axis
    // index (cosine on the first, sine on the second), at the offset along the axis.
    static MATH_VECTOR_3 GetAxialPoint(INT32 axis_index, REAL32 angle, REAL32 radius, REAL32 offset);

private:
    [[maybe_unused]] INT32 TextScreenWidth;
    [[maybe_unused]] INT32 TextScreenHeight;
    INT32 TextColumn;
    INT32 TextRow;
    PRIMITIVE_TEXT Name;
    bool ItIsNamed;
};

// Returns the first living renderer of the named renderers whose name is the name, or null.
DEBUG_RENDERER *FindDebugRenderer(const PRIMITIVE_TEXT &name);
