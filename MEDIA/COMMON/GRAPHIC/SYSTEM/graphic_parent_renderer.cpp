/*
 * Draws recorded debug lines, triangles and text through the host device, in a single flat colour
 * at a time. A frame enters by DrawDebugPrimitives or Render; BeginDrawing then sets the camera
 * matrix, device states and vertex layout, the base class replays its records into the Draw
 * methods here, and EndDrawing puts texture stage states back. The Draw methods set up no states
 * of their own, so they depend on BeginDrawing having run. Text takes its own path: positions
 * become pixels, then clip-space quads textured from a font built in memory, after which the line
 * and triangle state is restored. The font, its program and both vertex layouts are device
 * resources, made by ResetFont and dropped by ReleaseFont.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>
#include <vector>

namespace
{
// The held renderer; while not null it carries one counted reference, taken and given back in
// SetInstance, so assign it only there.
GRAPHIC_PARENT_RENDERER *Instance = nullptr;

// The texture stage states and their values the renderer sets, in the device's numbers.
constexpr UINT32 STAGE_COLOR_OPERATION = 1;
constexpr UINT32 STAGE_COLOR_ARGUMENT_1 = 2;
constexpr UINT32 STAGE_ALPHA_OPERATION = 4;
constexpr UINT32 STAGE_ALPHA_ARGUMENT_1 = 5;
// Set on stage 1, this ends the texture stage chain after stage 0.
constexpr UINT32 OPERATION_DISABLE = 1;
constexpr UINT32 OPERATION_SELECT_ARGUMENT_1 = 2;
constexpr UINT32 OPERATION_MODULATE = 4;
constexpr UINT32 ARGUMENT_TEXTURE = 2;
// Chosen as argument 1 for colour and alpha, it makes a primitive take the colour sent by
// SendTextureFactor instead of a texel.
constexpr UINT32 ARGUMENT_TEXTURE_FACTOR = 3;

// The font: printable ASCII from 32 to 126, each glyph 5 x 7 dots (a byte per row, the top row
// first, bit 4 the left column), drawn two pixels per dot in a 12 x 15 cell.
constexpr INT32 FIRST_CHARACTER = 32;
// 126 - 32 + 1 = 95. The glyph table, MakeFontPixels and the range check in DrawCharacters all
// rest on this count.
constexpr INT32 CHARACTER_COUNT = 95;
constexpr INT32 DOT_SIZE = 2;
constexpr UINT8 GLYPH_TABLE[CHARACTER_COUNT][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x04, 0x04, 0x04, 0x04, 0x00, 0x00, 0x04},
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}};

// The font texture: 16 cells a row, 6 rows.
constexpr INT32 CELLS_PER_ROW = 16;
// 16 cells of 12 pixels make 192.
constexpr INT32 FONT_TEXTURE_WIDTH = CELLS_PER_ROW * GRAPHIC_PARENT_RENDERER::CHARACTER_WIDTH;
// 95 glyphs at 16 a row need 6 rows, the last cell staying blank; 6 x 15 makes 90 pixels.
constexpr INT32 FONT_TEXTURE_HEIGHT = 6 * GRAPHIC_PARENT_RENDERER::CHARACTER_HEIGHT;

// A corner of a character's quad: the position in clip space and the font texture's coordinates.
struct TEXT_VERTEX
{
    // The three position floats fill bytes 0 to 11, so U starts at byte 12 and a vertex takes 20
    // bytes. The font layout in ResetFont names these same offsets, so change both together.
    REAL32 X, Y, Z;
    REAL32 U, V;
};

// The position passes through with w = 1 and no matrix, because DrawCharacters has already
// computed clip space. The world matrix of SetMatrix therefore doesn't move text.
const char FONT_VERTEX_BODY[] =
    "in vec4 Position;\nin vec2 TexCoord0;\nout vec2 TexCoord;\n"
    "void main() { gl_Position = vec4(Position.xyz, 1.0); TexCoord = TexCoord0; }\n";
// The texel's red value acts as coverage: a lit dot (255, read as 1) keeps the factor's alpha, and
// a blank one gives alpha 0, which the source-alpha blending leaves invisible.
const char FONT_FRAGMENT_BODY[] =
    "uniform vec4 HostTextureFactor;\nuniform sampler2D Glyphs;\nin vec2 TexCoord;\n"
    "void main() { FragmentColor = vec4(HostTextureFactor.rgb, HostTextureFactor.a * texture(Glyphs, "
    "TexCoord).r); }\n";

// The bytes of the font texture, a byte per pixel, the top row first.
std::vector<UINT8> MakeFontPixels()
{
    // Starts all blank, so only lit dots need writing and the gaps between glyphs stay empty.
    std::vector<UINT8> pixels(size_t(FONT_TEXTURE_WIDTH) * FONT_TEXTURE_HEIGHT, 0);
    for (INT32 character = 0; character < CHARACTER_COUNT; ++character)
    {
        // The cell follows from the character's index. For 'A', 65 - 32 = 33: column 33 % 16 = 1
        // and row 33 / 16 = 2, so its cell begins at pixel (12, 30). DrawCharacters repeats this
        // arithmetic for its texture coordinates, and the two must agree.
        const INT32 cell_x = (character % CELLS_PER_ROW) * GRAPHIC_PARENT_RENDERER::CHARACTER_WIDTH;
        const INT32 cell_y = (character / CELLS_PER_ROW) * GRAPHIC_PARENT_RENDERER::CHARACTER_HEIGHT;
        for (INT32 row = 0; row < 7; ++row)
            for (INT32 column = 0; column < 5; ++column)
            {
                // The mask moves right from bit 4 as the column grows: a row byte of 0x11 lights
                // columns 0 and 4.
                if ((GLYPH_TABLE[character][row] & (0x10 >> column)) == 0)
                    continue;
                // Each dot becomes a 2 x 2 block. Column 4 ends at pixel 9 and row 6 at pixel 13,
                // which leaves two blank columns and one blank row in the 12 x 15 cell as spacing
                // between characters.
                for (INT32 y = 0; y < DOT_SIZE; ++y)
                    for (INT32 x = 0; x < DOT_SIZE; ++x)
                        pixels[size_t(cell_y + row * DOT_SIZE + y) * FONT_TEXTURE_WIDTH + cell_x +
                               column * DOT_SIZE + x] = 255;
            }
    }
    return pixels;
}

// The colour 0xAARRGGBB of the components, each x 255 truncated.
UINT32 GetPackedColor(const REAL32 *color)
{
    // Only the low byte is kept, so components belong in 0 to 1: 0.5 gives 127 and 1.0 gives 255,
    // but 2.0 gives 510, which wraps to 254 instead of clamping.
    const auto channel = [](REAL32 value) { return UINT32(INT32(value * 255.0f)) & 0xFF; };
    return channel(color[3]) << 24 | channel(color[0]) << 16 | channel(color[1]) << 8 | channel(color[2]);
}

// The 16 floats of the matrix for the device.
HOST_MATRIX GetHostMatrix(const MATH_MATRIX_4X4 &matrix)
{
    HOST_MATRIX host_matrix;
    // The elements are copied in their stored order, with no transposition.
    std::memcpy(host_matrix.Value, matrix.Element, sizeof(host_matrix.Value));
    return host_matrix;
}

// Sets the cached flag to the value, sending the state when the cache holds another.
void SetCachedFlag(INT32 &cached, INT32 value, UINT32 state)
{
    // The skip is right only while the cache matches the device, so a state sent past the cache
    // must be recorded there too.
    if (cached == value)
        return;
    cached = value;
    GRAPHIC_SYSTEM::GetDevice()->SetRenderState(state, UINT32(value));
}

// The drawing states of the recorded primitives, through the render-state cache: z test on,
// z write off, alpha test off, alpha always passing, blending of the source alpha, no culling.
void SetDrawingStates()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SetCachedFlag(cache.ZEnable, 1, HOST_RENDER_STATE_Z_ENABLE);
    SetCachedFlag(cache.ZWrite, 0, HOST_RENDER_STATE_Z_WRITE_ENABLE);
    SetCachedFlag(cache.AlphaTest, 0, HOST_RENDER_STATE_ALPHA_TEST_ENABLE);
    // Function and reference are sent and cached as a pair, even when just one of them differs.
    if (cache.AlphaFunction != INT32(HOST_COMPARE_ALWAYS) || cache.AlphaReference != 255)
    {
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_FUNCTION, HOST_COMPARE_ALWAYS);
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_REFERENCE, 255);
        cache.AlphaFunction = INT32(HOST_COMPARE_ALWAYS);
        cache.AlphaReference = 255;
    }
    EnableAlphaBlending();
    // With culling off, recorded triangles show from both sides, whatever their winding.
    if (cache.Culling != 0)
    {
        device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        cache.Culling = 0;
    }
    SetBlendFunctions(GRAPHIC_BLEND_FUNCTION_SourceAlpha, GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha);
}
} // namespace

// The matrix starts as identity and the colour as opaque white, so both hold usable values before
// the first BeginDrawing or SetColor. Without a device ResetFont makes nothing, and it must be
// called again once there is one before text can appear.
GRAPHIC_PARENT_RENDERER::GRAPHIC_PARENT_RENDERER()
    : ViewProjectionMatrix(MATH_MATRIX_4X4::Identity), Color{1.0f, 1.0f, 1.0f, 1.0f}
{
    ResetFont();
}

// The device resources are handles that don't free themselves, so they are given back here.
GRAPHIC_PARENT_RENDERER::~GRAPHIC_PARENT_RENDERER()
{
    ReleaseFont();
}

// Does nothing: drawing goes over whatever the current target already holds.
void GRAPHIC_PARENT_RENDERER::Clear(REAL32, REAL32, REAL32, REAL32)
{
}

// Keeps the components as well as sending them, because BeginDrawing and DrawTextAtPixel send the
// packed colour again later. Without a device the colour is still remembered.
void GRAPHIC_PARENT_RENDERER::SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
    Color[0] = red;
    Color[1] = green;
    Color[2] = blue;
    Color[3] = alpha;
    SendTextureFactor(GetPackedColor(Color));
}

// Draws nothing; all three vectors are ignored.
void GRAPHIC_PARENT_RENDERER::DrawOrientation(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &,
                                              const MATH_VECTOR_3 &)
{
}

// Becomes the device's world transform for the lines and triangles drawn next. It leaves
// ViewProjectionMatrix alone, so DrawTextAt expects positions not needing this matrix.
void GRAPHIC_PARENT_RENDERER::SetMatrix(const MATH_MATRIX_4X4 &matrix)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
        device->SetTransform(HOST_TRANSFORM_WORLD, GetHostMatrix(matrix));
}

// A strip of n points has n - 1 segments, so 4 points draw 3 lines and fewer than 2 draw nothing.
// The points are read as tightly packed float triples, the layout of PointDeclaration that
// BeginDrawing selects.
void GRAPHIC_PARENT_RENDERER::DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || point_count < 2)
        return;
    device->DrawPrimitiveUser(HOST_PRIMITIVE_LINE_STRIP, UINT32(point_count - 1), point_array,
                              sizeof(MATH_VECTOR_3));
}

// Each pair of indices is one line, and an odd last index is dropped: 5 indices draw 2 lines. The
// indices are 32-bit and aren't checked here against point_count.
void GRAPHIC_PARENT_RENDERER::DrawIndexedLines(const INT32 *index_array, INT32 index_count,
                                               const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || index_count < 2)
        return;
    device->DrawIndexedPrimitiveUser(HOST_PRIMITIVE_LINE_LIST, 0, UINT32(point_count),
                                     UINT32(index_count / 2), index_array, HOST_FORMAT_INDEX32, point_array,
                                     sizeof(MATH_VECTOR_3));
}

// Each three indices make one triangle and leftovers are dropped: 7 indices draw 2 triangles. As
// with the lines, the caller must keep the indices below point_count.
void GRAPHIC_PARENT_RENDERER::DrawIndexedTriangles(const INT32 *index_array, INT32 index_count,
                                                   const MATH_VECTOR_3 *point_array, INT32 point_count)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || index_count < 3)
        return;
    device->DrawIndexedPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 0, UINT32(point_count),
                                     UINT32(index_count / 3), index_array, HOST_FORMAT_INDEX32, point_array,
                                     sizeof(MATH_VECTOR_3));
}

// Projects the point with the matrix of the latest BeginDrawing and draws the text at the pixel it
// lands on, so the text keeps its size at any distance.
void GRAPHIC_PARENT_RENDERER::DrawTextAt(const PRIMITIVE_TEXT &text, const MATH_VECTOR_3 &position)
{
    REAL32 projected[4];
    ViewProjectionMatrix.GetRowProduct(projected, position.X, position.Y, position.Z, 1.0f);
    // A w of zero or less means the point isn't in front of the camera; leaving here also keeps
    // the divisions below from dividing by zero.
    if (projected[3] <= 0.0f)
        return;
    const GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    // Without a target the size is 0 and the text lands at pixel (0, 0), but DrawCharacters then
    // draws nothing.
    const REAL32 width = target != nullptr ? REAL32(target->ViewportXPixelCount.GetValue()) : 0.0f;
    const REAL32 height = target != nullptr ? REAL32(target->ViewportYPixelCount.GetValue()) : 0.0f;
    // Maps -1..1 to 0..width, and for y flips the direction since pixel rows count downwards. On a
    // 1280 x 720 viewport the projected centre (0, 0) gives pixel (640, 360), and a projected y of
    // 1 gives row 0.
    const INT32 x = INT32((projected[0] / projected[3] + 1.0f) * 0.5f * width);
    const INT32 y = INT32((0.5f - (projected[1] / projected[3]) * 0.5f) * height);
    DrawTextAtPixel(text, x, y);
}

// Places text on a grid of TEXT_SCREEN_WIDTH by TEXT_SCREEN_HEIGHT units stretched over the
// viewport, so a position keeps its relative place at any resolution while the glyphs keep their
// pixel size.
void GRAPHIC_PARENT_RENDERER::DrawText(const PRIMITIVE_TEXT &text, INT32 column, INT32 row)
{
    const GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    const INT32 width = target != nullptr ? target->ViewportXPixelCount.GetValue() : 0;
    const INT32 height = target != nullptr ? target->ViewportYPixelCount.GetValue() : 0;
    // Multiplying before dividing matters in integers: dividing first would throw away the
    // remainder and shift the text.
    DrawTextAtPixel(text, width * column / TEXT_SCREEN_WIDTH, height * row / TEXT_SCREEN_HEIGHT);
}

// Takes the same path as DrawDebugPrimitives, so states are set and put back whichever way drawing
// starts.
void GRAPHIC_PARENT_RENDERER::Render()
{
    DrawRecordedPrimitives();
}

void GRAPHIC_PARENT_RENDERER::DrawRecordedPrimitives()
{
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    BeginDrawing();
    // The base class is named explicitly: a plain Render() would come back to this class's own
    // method and recurse without end.
    DEBUG_MAIN_RENDERER::Render();
    EndDrawing();
}

// Prepares everything the Draw methods rely on; EndDrawing must follow it. Without a current
// target, a camera or a projection matrix, the matrix concerned stays identity.
void GRAPHIC_PARENT_RENDERER::BeginDrawing()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    MATH_MATRIX_4X4 projection = MATH_MATRIX_4X4::Identity;
    MATH_MATRIX_4X4 observer = MATH_MATRIX_4X4::Identity;
    const GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    const SPATIAL_CAMERA *camera = target != nullptr ? target->GetTopCamera() : nullptr;
    if (camera != nullptr)
    {
        if (camera->GetProjectionMatrix() != nullptr)
            projection = camera->GetProjectionMatrix()->GetValue();
        observer = camera->ObserverMatrix.GetValue();
    }
    // The observer matrix comes first and the projection second, matching the row product by which
    // DrawTextAt transforms a point.
    ViewProjectionMatrix.Multiply(observer, projection);
    BeginSimpleDraw();
    SetDrawingStates();
    // Stage 0 passes the texture factor through for both colour and alpha, which gives primitives
    // one flat colour without a texture.
    device->SetTextureStageState(0, STAGE_COLOR_OPERATION, OPERATION_SELECT_ARGUMENT_1);
    device->SetTextureStageState(0, STAGE_COLOR_ARGUMENT_1, ARGUMENT_TEXTURE_FACTOR);
    device->SetTextureStageState(1, STAGE_COLOR_OPERATION, OPERATION_DISABLE);
    device->SetTextureStageState(0, STAGE_ALPHA_OPERATION, OPERATION_SELECT_ARGUMENT_1);
    device->SetTextureStageState(0, STAGE_ALPHA_ARGUMENT_1, ARGUMENT_TEXTURE_FACTOR);
    SetOwnVertexDeclaration(*device, PointDeclaration);
    // Sends the remembered colour, so that primitives recorded before any colour change don't take
    // a factor left by other drawing.
    SendTextureFactor(GetPackedColor(Color));
}

// Makes stage 0 read the texture again, with colour modulated, so later textured drawing isn't
// painted in the flat colour. The render states set by BeginDrawing stay as they are, and the
// cache knows their values.
void GRAPHIC_PARENT_RENDERER::EndDrawing()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    device->SetTextureStageState(0, STAGE_COLOR_OPERATION, OPERATION_MODULATE);
    device->SetTextureStageState(0, STAGE_COLOR_ARGUMENT_1, ARGUMENT_TEXTURE);
    device->SetTextureStageState(0, STAGE_ALPHA_ARGUMENT_1, ARGUMENT_TEXTURE);
}

// Makes whichever of the four resources are still missing; a handle of 0 means not made. It can
// thus be called repeatedly, and ReleaseFont followed by ResetFont rebuilds them all. A failure is
// only warned about, and the remaining resources are still tried.
void GRAPHIC_PARENT_RENDERER::ResetFont()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    device->Enter();
    // A lone position of three floats, for lines and triangles.
    if (PointDeclaration == 0)
    {
        const HOST_VERTEX_ELEMENT element = {0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0};
        if (!device->CreateVertexDeclaration(&element, 1, PointDeclaration))
            WARN_FORMAT("can't make the debug renderer's vertex layout: %s", device->GetErrorText());
    }
    if (FontDeclaration == 0)
    {
        // The texture coordinates start at byte 12, right after the position, as TEXT_VERTEX lays
        // them out.
        const HOST_VERTEX_ELEMENT elements[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                                {0, 12, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0}};
        if (!device->CreateVertexDeclaration(elements, 2, FontDeclaration))
            WARN_FORMAT("can't make the debug font's vertex layout: %s", device->GetErrorText());
    }
    if (FontProgram == 0 &&
        !device->CreateProgram("debug font", FONT_VERTEX_BODY, FONT_FRAGMENT_BODY, FontProgram))
        WARN_FORMAT("can't make the debug font's program: %s", device->GetErrorText());
    if (FontTexture == 0)
    {
        void *bytes = nullptr;
        UINT32 byte_count = 0;
        const std::vector<UINT8> pixels = MakeFontPixels();
        // The steps run in order and stop at the first failure. The size comparison guards the
        // copy: the locked level must hold exactly 192 x 90 = 17280 bytes, one per pixel with no
        // row padding.
        if (device->CreateTexture(FONT_TEXTURE_WIDTH, FONT_TEXTURE_HEIGHT, 1, HOST_USAGE_MANAGED,
                                  HOST_FORMAT_L8, FontTexture) &&
            device->LockTextureLevel(FontTexture, 0, 0, bytes, byte_count) && byte_count == pixels.size())
        {
            std::memcpy(bytes, pixels.data(), pixels.size());
            device->UnlockTextureLevel(FontTexture, 0, 0);
        }
        else
            WARN_FORMAT("can't make the debug font's texture: %s", device->GetErrorText());
    }
    device->Leave();
}

// Gives back the resources that exist, between Enter and Leave as in ResetFont.
void GRAPHIC_PARENT_RENDERER::ReleaseFont()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
    {
        device->Enter();
        if (FontTexture != 0)
            device->ReleaseTexture(FontTexture);
        if (FontProgram != 0)
            device->ReleaseProgram(FontProgram);
        if (FontDeclaration != 0)
            device->ReleaseVertexDeclaration(FontDeclaration);
        if (PointDeclaration != 0)
            device->ReleaseVertexDeclaration(PointDeclaration);
        device->Leave();
    }
    // The handles are cleared even without a device, so a later ResetFont makes new ones instead
    // of keeping dead handles.
    FontTexture = 0;
    FontProgram = 0;
    FontDeclaration = 0;
    PointDeclaration = 0;
}

// Draws the text twice, shadow first, then returns the device to the state lines and triangles
// need, since text can be drawn between them.
void GRAPHIC_PARENT_RENDERER::DrawTextAtPixel(const PRIMITIVE_TEXT &text, INT32 x, INT32 y)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || FontTexture == 0 || FontProgram == 0 || text.GetCharacterCount() == 0)
        return;
    const UINT32 color = GetPackedColor(Color);
    device->SetProgram(FontProgram);
    SetOwnVertexDeclaration(*device, FontDeclaration);
    device->SetTexture(0, FontTexture);
    // The mask keeps the alpha and drops the colour, giving a black shadow as opaque as the text:
    // 0x80FF4000 becomes 0x80000000.
    DrawCharacters(text, x, y, color & 0xFF000000u);
    // The text itself goes one pixel up and left, over the shadow, so (x, y) is the shadow's
    // corner.
    DrawCharacters(text, x - 1, y - 1, color);
    // Texture, program, layout and colour are all put back; otherwise the next line would be drawn
    // with the font's program and the 20-byte text layout.
    device->SetTexture(0, 0);
    device->SetProgram(0);
    device->SetVertexDeclaration(PointDeclaration);
    SendTextureFactor(color);
}

// Gathers two triangles per visible character and sends them in a single draw. The caller must
// already have set the font's program, texture and layout.
void GRAPHIC_PARENT_RENDERER::DrawCharacters(const PRIMITIVE_TEXT &text, INT32 x, INT32 y, UINT32 color)
{
    const GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    // The sizes are divisors below, so an empty viewport must stop here.
    if (target == nullptr || target->ViewportXPixelCount.GetValue() <= 0 ||
        target->ViewportYPixelCount.GetValue() <= 0)
        return;
    const REAL32 width = REAL32(target->ViewportXPixelCount.GetValue()),
                 height = REAL32(target->ViewportYPixelCount.GetValue());
    std::vector<TEXT_VERTEX> vertices;
    INT32 cursor_x = x;
    // The cursor moves in the loop header, so skipped characters still take up a cell.
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index, cursor_x += CHARACTER_WIDTH)
    {
        // The cast to an unsigned byte keeps characters above 127 from turning negative; they land
        // past the table and are skipped.
        const INT32 character = UINT8(text.GetCharacters()[index]) - FIRST_CHARACTER;
        // Index 0 is the space, which has no dots to draw. Control characters come out negative,
        // so a newline (10 - 32 = -22) leaves a blank cell and doesn't start a new line.
        if (character <= 0 || character >= CHARACTER_COUNT)
            continue;
        // Pixels become clip space, -1 to 1 across and 1 to -1 downwards. In a viewport 1280 wide,
        // a cursor at 640 gives left = 0 and right = 0.01875.
        const REAL32 left = REAL32(cursor_x) / width * 2.0f - 1.0f;
        const REAL32 right = REAL32(cursor_x + CHARACTER_WIDTH) / width * 2.0f - 1.0f;
        const REAL32 top = 1.0f - REAL32(y) / height * 2.0f;
        const REAL32 bottom = 1.0f - REAL32(y + CHARACTER_HEIGHT) / height * 2.0f;
        // For 'A' (index 33) u runs from 12 / 192 = 0.0625 to 0.125, and v from 30 / 90 = 0.333 to
        // 0.5. Row 0 of the texture is the glyph's top, so v0 goes with the top edge.
        const REAL32 u0 = REAL32((character % CELLS_PER_ROW) * CHARACTER_WIDTH) / FONT_TEXTURE_WIDTH;
        const REAL32 u1 = u0 + REAL32(CHARACTER_WIDTH) / FONT_TEXTURE_WIDTH;
        const REAL32 v0 = REAL32((character / CELLS_PER_ROW) * CHARACTER_HEIGHT) / FONT_TEXTURE_HEIGHT;
        const REAL32 v1 = v0 + REAL32(CHARACTER_HEIGHT) / FONT_TEXTURE_HEIGHT;
        const TEXT_VERTEX corners[4] = {{left, top, 0.0f, u0, v0},
                                        {right, top, 0.0f, u1, v0},
                                        {left, bottom, 0.0f, u0, v1},
                                        {right, bottom, 0.0f, u1, v1}};
        // Corners 1 and 2 are the shared diagonal of the two triangles, so each character adds 6
        // vertices.
        for (const INT32 corner : {0, 1, 2, 2, 1, 3})
            vertices.push_back(corners[corner]);
    }
    // Text made only of spaces or unprintable characters leaves nothing to draw.
    if (vertices.empty())
        return;
    SendTextureFactor(color);
    GRAPHIC_SYSTEM::GetDevice()->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, UINT32(vertices.size() / 3),
                                                   vertices.data(), sizeof(TEXT_VERTEX));
}

// Sends the packed colour straight to the device, past the render-state cache; without a device it
// does nothing.
void GRAPHIC_PARENT_RENDERER::SendTextureFactor(UINT32 color)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, color);
}

// Returns null when no renderer is held and makes none itself. No reference is added for the
// caller.
GRAPHIC_PARENT_RENDERER *GRAPHIC_PARENT_RENDERER::GetInstance()
{
    return Instance;
}

// The new renderer is referenced before the old one is released, so passing the one already held
// can't destroy it. Instance is also switched first, so a destructor run by Release already sees
// the new value. Null just lets go of the old one.
void GRAPHIC_PARENT_RENDERER::SetInstance(GRAPHIC_PARENT_RENDERER *renderer)
{
    GRAPHIC_PARENT_RENDERER *old_instance = Instance;
    Instance = renderer;
    if (renderer != nullptr)
        renderer->AddReference();
    if (old_instance != nullptr)
        old_instance->Release();
}

bool GRAPHIC_PARENT_RENDERER::HasInstance()
{
    return Instance != nullptr;
}

void GRAPHIC_PARENT_RENDERER::RemoveInstance()
{
    SetInstance(nullptr);
}

// Can be called whether or not a renderer is held; without one it does nothing.
void GRAPHIC_PARENT_RENDERER::DrawDebugPrimitives()
{
    if (Instance != nullptr)
        Instance->DrawRecordedPrimitives();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARENT_RENDERER)

void GRAPHIC_PARENT_RENDERER::DefineMetaType(META_TYPE &type)
{
    // Registers the class under its name and size, with DEBUG_MAIN_RENDERER as its parent type.
    DefineClassMetaType(type, "GRAPHIC_PARENT_RENDERER", sizeof(GRAPHIC_PARENT_RENDERER),
                        DEBUG_MAIN_RENDERER::GetStaticMetaType());
}

// Lets go of the held reference at module shutdown; if it is the last one, the destructor then
// releases the font's device resources.
REGISTER_MODULE_SHUTDOWN(GRAPHIC_PARENT_RENDERER::RemoveInstance, "GRAPHIC_PARENT_RENDERER", "MEMORY",
                         "QOR_MEDIA");
