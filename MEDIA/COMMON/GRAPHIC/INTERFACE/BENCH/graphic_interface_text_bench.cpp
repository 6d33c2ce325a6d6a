// Laying out a 200-character text of six centred lines into the glyph vertex buffer of the GL
// device, against a plain loop over a 256-entry glyph array writing the same quads into the same
// locked buffer.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr INT32 CHARACTER_COUNT = 200;
// Must agree with the line feeds placed in the text: with 200 characters and one at every 34th,
// five fall at indices 33, 67, 101, 135 and 169, which makes five lines of 33 glyphs and a last
// one of 30.
constexpr INT32 LINE_COUNT = 6;

// One glyph of the plain loop's array.
struct BENCH_GLYPH
{
    REAL32 MinimumU, MinimumV, MaximumU, MaximumV;
    REAL32 OffsetX, OffsetY;
    REAL32 Advance;
};

// The graphic system's device (made on an offscreen window when there is none yet), a font of
// the 95 printable characters, the text with a bare mesh, its rectangle and the glyph array.
class BENCH_TEXT_SCENE : public GRAPHIC_BENCH_SCENE
{
    // Lets the base's Get build the one scene through the private constructor.
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_TEXT_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_TEXT_SCENE>(); }

    VARIABLE_RECTANGLE Rectangle;
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT> Text;
    BENCH_GLYPH GlyphArray[256];

private:
    // Text is set only once a device exists, so a null Text is how GetText learns that there is
    // none.
    BENCH_TEXT_SCENE() : GlyphArray()
    {
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        {
            // The last argument 0 keeps a video driver already set in the environment.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            HOST_WINDOW *window = CreateHostWindow("text bench", "DizaBench", 64, 64);
            std::string error_text;
            if (window != nullptr)
                GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
        }
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
        font->FontData = new GRAPHIC_FONT_DATA();
        font->FontData->Size = MATH_VECTOR_2(0.5f, 0.5f);
        font->FontData->CharacterPixelHeight = 16;
        font->SetFileDescription(16, PRIMITIVE_TEXT("bench"), PRIMITIVE_TEXT());
        // The glyphs sit in a grid of 16 columns and 8 rows. For 'A', 65, the column is 1 and the
        // row 4, so u is 0.0625, v is 0.5 and the advance is 6 + 65 % 7 = 8. The same values go
        // into the array and the font's table, so both sides lay out the same glyphs.
        for (INT32 character = 32; character < 127; ++character)
        {
            const REAL32 u = REAL32(character % 16) / 16.0f;
            const REAL32 v = REAL32(character / 16) / 8.0f;
            BENCH_GLYPH &glyph = GlyphArray[character];
            glyph = {u, v, u + 0.0625f, v + 0.125f, 0.001f, -0.002f, REAL32(6 + character % 7)};
            GRAPHIC_FONT_CHARACTER_DATA data;
            data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(glyph.MinimumU, glyph.MinimumV),
                                                          MATH_VECTOR_2(glyph.MaximumU, glyph.MaximumV));
            data.Offset = MATH_VECTOR_2(glyph.OffsetX, glyph.OffsetY);
            data.Advance = glyph.Advance;
            font->FontData->CharacterTable.Insert(
                new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(character)));
        }
        // The fixed seed is there to give each run the same characters, so timings stay
        // comparable.
        BENCH_RANDOM random(105);
        FOREIGN_TEXT text;
        for (INT32 index = 0; index < CHARACTER_COUNT; ++index)
            text.AppendCharacter((index + 1) % 34 == 0 ? UINT16(10) : UINT16(random.GetNextInRange(32, 126)));
        Rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.1f, 0.1f), MATH_VECTOR_2(0.9f, 0.9f)));
        Text = new GRAPHIC_INTERFACE_TEXT();
        Text->Font = font.Get();
        Text->FontSize = 16;
        Text->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2);
        Text->PositionRectangle.Bind(Rectangle);
        Text->Mesh = new GRAPHIC_MESH();
        Text->SetText(text);
        // Builds once before anything is timed; the plain loop takes the mesh's vertex buffer as
        // it finds it.
        Text->BuildGlyphMesh();
    }
};

// The text of the scene, null with an error on the state when there is no device.
GRAPHIC_INTERFACE_TEXT *GetText(benchmark::State &state)
{
    BENCH_TEXT_SCENE &scene = BENCH_TEXT_SCENE::GetInstance();
    if (scene.Text.IsNull())
        state.SkipWithError("no GL device");
    return scene.Text.Get();
}

void LayOutTheText(benchmark::State &state)
{
    GRAPHIC_INTERFACE_TEXT *text = GetText(state);
    if (text == nullptr)
        return;
    // The text and font stay as the scene set them, so an iteration repeats the build alone.
    for (auto _ : state)
        text->BuildGlyphMesh();
}

// The pen start of the centred line from the index, in virtual pixels.
REAL32 GetCentredStart(const BENCH_GLYPH *glyph_array, const UINT16 *characters, INT32 count, REAL32 room)
{
    REAL32 width = 0.0f;
    for (INT32 index = 0; index < count && characters[index] != 10; ++index)
        width += glyph_array[characters[index] & 0xFF].Advance;
    return (room - width) * 0.5f;
}

void LayOutByAPlainLoop(benchmark::State &state)
{
    GRAPHIC_INTERFACE_TEXT *text = GetText(state);
    if (text == nullptr)
        return;
    const BENCH_GLYPH *glyph_array = BENCH_TEXT_SCENE::GetInstance().GlyphArray;
    const GEOMETRIC_RECTANGLE &rectangle = BENCH_TEXT_SCENE::GetInstance().Rectangle.GetValue();
    // The rectangle is in fractions of a screen 640 virtual pixels wide: (0.9 - 0.1) * 640 = 512.
    const REAL32 room = (rectangle.Maximum.X - rectangle.Minimum.X) * 640.0f;
    const UINT16 *characters = text->Text.GetCharacters();
    GRAPHIC_VERTEX_BUFFER &buffer = *text->Mesh->VertexBuffer;
    for (auto _ : state)
    {
        // Locking and unlocking are inside the timed loop, so the plain loop pays for the buffer
        // access too.
        REAL32 *destination = reinterpret_cast<REAL32 *>(buffer.LockCpuWriteData());
        // Vertical positions grow upwards, so the first line starts highest, at 5 * 16 / 480,
        // about 0.167, and the sixth ends up at 0.
        REAL32 y = REAL32(LINE_COUNT - 1) * 16.0f / 480.0f;
        REAL32 x = GetCentredStart(glyph_array, characters, CHARACTER_COUNT, room) / 640.0f;
        for (INT32 index = 0; index < CHARACTER_COUNT; ++index)
        {
            if (characters[index] == 10)
            {
                y -= 16.0f / 480.0f;
                // Each line has its own width, so the pen start is measured again from the
                // character after the line feed, with the count reduced to what remains.
                x = GetCentredStart(glyph_array, characters + index + 1, CHARACTER_COUNT - index - 1, room) /
                    640.0f;
                continue;
            }
            // The mask keeps the index inside the 256 entries; the characters used here, 32 to
            // 126, pass through unchanged.
            const BENCH_GLYPH &glyph = glyph_array[characters[index] & 0xFF];
            const REAL32 left = x + glyph.OffsetX, bottom = y + glyph.OffsetY;
            // The factor 0.5 is the font's Size, so a glyph 0.0625 wide in the texture becomes
            // 0.03125 wide on the screen.
            const REAL32 right = left + (glyph.MaximumU - glyph.MinimumU) * 0.5f;
            const REAL32 top = bottom + (glyph.MaximumV - glyph.MinimumV) * 0.5f;
            // Two triangles of three vertices, each vertex being x, y, z, u and v: 6 * 5 = 30
            // floats, which is also the step of the destination.
            const REAL32 quad[30] = {left,  bottom, 0.5f, glyph.MinimumU, glyph.MinimumV,
                                     right, bottom, 0.5f, glyph.MaximumU, glyph.MinimumV,
                                     right, top,    0.5f, glyph.MaximumU, glyph.MaximumV,
                                     right, top,    0.5f, glyph.MaximumU, glyph.MaximumV,
                                     left,  top,    0.5f, glyph.MinimumU, glyph.MaximumV,
                                     left,  bottom, 0.5f, glyph.MinimumU, glyph.MinimumV};
            std::memcpy(destination, quad, sizeof(quad));
            destination += 30;
            x += glyph.Advance / 640.0f;
        }
        buffer.UnlockCpuWriteData();
    }
}
} // namespace

BENCH_COMPARISON(InterfaceTextLayout, "layout of 200 centred characters in 6 lines", "plain loop", 2.0,
                 LayOutTheText, LayOutByAPlainLoop);
