#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/DEBUG/debug_main_renderer.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"

// The debug renderer that draws on the device: lines and triangles in one colour through the
// flat-colour program, texts in the engine's own bitmap font with a one-pixel shadow. The frame
// asks it, after the views and the interfaces, to draw everything recorded.
class GRAPHIC_PARENT_RENDERER : public DEBUG_MAIN_RENDERER
{
public:
    // The cell of a character of the font, in pixels.
    static constexpr INT32 CHARACTER_WIDTH = 12;
    static constexpr INT32 CHARACTER_HEIGHT = 15;

    // White, opaque; becomes the main debug renderer and makes the font on the device.
    GRAPHIC_PARENT_RENDERER();
    // Drops the font.
    ~GRAPHIC_PARENT_RENDERER() override;

    // Nothing: the frame clears.
    void Clear(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override;
    // Keeps the colour and sends it as the texture factor 0xAARRGGBB, each component x 255
    // truncated.
    void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override;
    // Nothing.
    void DrawOrientation(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &forward_point,
                         const MATH_VECTOR_3 &up_direction) override;
    // Sets the device's world transform.
    void SetMatrix(const MATH_MATRIX_4X4 &matrix) override;
    // Draws point count - 1 lines joining the points; one point or none draws nothing.
    void DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count) override;
    // Draws index count / 2 lines.
    void DrawIndexedLines(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                          INT32 point_count) override;
    // Draws index count / 3 triangles.
    void DrawIndexedTriangles(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                              INT32 point_count) override;
    // Draws the text at the pixel the view-projection matrix takes the position to; nothing
    // when the position is not in front of the camera (w <= 0).
    void DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position) override;
    // Draws the text at the pixel of the column and row of the 320 x 200 text screen.
    void DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row) override;
    // Draws the recorded requests: DrawRecordedPrimitives.
    void Render() override;

    // Replays every recording onto this renderer between BeginDrawing and EndDrawing.
    void DrawRecordedPrimitives();
    // Keeps the top camera's view-projection for 3D texts, runs the simple-draw set-up, then
    // sets the drawing states (z test on, z write off, alpha test off, blending of the source
    // alpha, no culling), the colour and alpha of the texture factor and the point layout.
    void BeginDrawing();
    // Puts texture stage 0 back to modulating its texture.
    void EndDrawing();
    // Makes the font's texture and program and the two vertex layouts on the device when they
    // are missing.
    void ResetFont();
    // Drops the font's texture and program and the two vertex layouts.
    void ReleaseFont();
    // Draws the text with its top-left corner at the pixel of the current target: black with
    // the colour's alpha at (x, y), then in the colour at (x - 1, y - 1).
    void DrawTextAtPixel(const PRIMITIVE_TEXT &text, INT32 x, INT32 y);

    // The colour: red, green, blue, alpha.
    const REAL32 *GetColor() const { return Color; }
    // The observer x projection matrix of the last DrawRecordedPrimitives, which places 3D texts.
    const MATH_MATRIX_4X4 &GetViewProjectionMatrix() const { return ViewProjectionMatrix; }
    // Sets the matrix that places 3D texts until the next DrawRecordedPrimitives.
    void SetViewProjectionMatrix(const MATH_MATRIX_4X4 &matrix) { ViewProjectionMatrix = matrix; }

    // The renderer; null when none is kept.
    static GRAPHIC_PARENT_RENDERER *GetInstance();
    // Keeps the renderer (a reference taken, the former one released); null: none.
    static void SetInstance(GRAPHIC_PARENT_RENDERER *renderer);
    // True while a renderer is kept.
    static bool HasInstance();
    // Releases the renderer kept.
    static void RemoveInstance();
    // The kept renderer's DrawRecordedPrimitives; nothing without one.
    static void DrawDebugPrimitives();

    META_DECLARE_CLASS()

private:
    // Draws the characters in one colour with their cells' top-left corner at the pixel.
    void DrawCharacters(const PRIMITIVE_TEXT &text, INT32 x, INT32 y, UINT32 color);
    // Sends the colour as the texture factor.
    static void SendTextureFactor(UINT32 color);

    MATH_MATRIX_4X4 ViewProjectionMatrix;
    REAL32 Color[4];
    HOST_TEXTURE_HANDLE FontTexture = 0;
    HOST_PROGRAM_HANDLE FontProgram = 0;
    HOST_DECLARATION_HANDLE FontDeclaration = 0;
    HOST_DECLARATION_HANDLE PointDeclaration = 0;
};
