/*
 * Turns a string of UTF-16 code units into textured quads and keeps the shader constants that
 * colour and place them. Initialize binds the rectangle and calls CreateGlyphMesh, which builds a
 * shader over the shared effect, makes a mesh and has BuildGlyphMesh fill its vertex buffer.
 * SetText and LayOutAgainWhenResized go back to BuildGlyphMesh, while colour changes reach the
 * existing shader through FindFixedConstant without a new layout. The font must be set before the
 * mesh is made, since the layout reads it unchecked. The compiled effect, the empty vertex buffer
 * and the development root are shared by the texts of the process.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Compared with raw code units; a line break gets a null entry in the glyph table and no quad.
constexpr UINT16 LINE_BREAK = 10;
// The glyph vertex: position (slot 0) then texture coordinates (slot 4).
constexpr INT32 GLYPH_VERTEX_REAL_COUNT = 5;
// A text's volumes reach this far every way, so that it is never culled.
constexpr REAL32 NEVER_CULLED_EXTENT = 100000.0f;

// Made by GetSharedEffect and held until ReleaseSharedObjects or until a new device generation
// replaces it.
COUNTED_REF_TO_<GRAPHIC_FX> SharedEffect;
// The device generation SharedEffect was made for; a different current generation makes
// GetSharedEffect build it again.
UINT32 SharedEffectGeneration = 0;
// BuildGlyphMesh compares a mesh's buffer with this one by address, so that glyphs are not written
// into a buffer other texts share.
COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> EmptyVertexBuffer;
PRIMITIVE_TEXT DevelopmentRoot;

} // namespace

// FontSize starts at 0, which makes GetScale return 0 for a font with a size of its own and
// shrinks the quads to points, so it has to be set before the mesh is laid out. LaidOutWidth
// starts at -1, which no rectangle with ordered corners has.
GRAPHIC_INTERFACE_TEXT::GRAPHIC_INTERFACE_TEXT()
    : FontSize(0), Offset(0.0f, 0.0f), TextColor(1.0f, 1.0f, 1.0f, 1.0f), GlyphCount(0),
      Justification(GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(0)), NonFocusColorFunctor(nullptr),
      ScaleConstant(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 0.0f, 0.0f))),
      ModulateColor(1.0f, 1.0f, 1.0f, 1.0f), ItHasReportedMissingCharacter(false), LaidOutWidth(-1.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_INTERFACE_TEXT::~GRAPHIC_INTERFACE_TEXT()
{
    PositionRectangle.Unbind();
    ScaleConstant = nullptr;
    Mesh = nullptr;
    Font = nullptr;
}

void GRAPHIC_INTERFACE_TEXT::Render()
{
    // A text made of line breaks alone passes this test, but its mesh then has a vertex count of
    // 0.
    if (Text.GetCharacterCount() != 0 && !Mesh.IsNull())
        Mesh->Render();
}

void GRAPHIC_INTERFACE_TEXT::SetText(const FOREIGN_TEXT &text)
{
    if (Text.IsEqualToText(text))
        return;
    // Without a mesh the text is just kept; CreateGlyphMesh lays it out later.
    Text = text;
    if (!Mesh.IsNull())
        BuildGlyphMesh();
}

void GRAPHIC_INTERFACE_TEXT::Initialize(VARIABLE_RECTANGLE &rectangle,
                                        const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor)
{
    NonFocusColorFunctor = functor;
    // Bound before the mesh is made, because the layout reads the rectangle's width through this
    // binding. In the reverse order, right-justified and centred lines would start at Offset.X as
    // if there were no rectangle.
    PositionRectangle.Bind(rectangle);
    CreateGlyphMesh(rectangle, functor);
}

void GRAPHIC_INTERFACE_TEXT::CreateGlyphMesh(VARIABLE_RECTANGLE &rectangle,
                                             const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor)
{
    // Returning here leaves a former mesh and its shader in place. It also upholds what
    // BuildGlyphMesh relies on: when a mesh is made here, there is a font to look characters up
    // in.
    if (Font.IsNull())
        return;
    // Kept here too, as this method can be called without Initialize.
    NonFocusColorFunctor = functor;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader = CreateShader(rectangle, functor);
    shader->Blend = true;
    shader->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION(8);
    shader->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION(3);
    // With depth neither tested nor written, the order of drawing decides what covers what.
    shader->DepthTest = false;
    shader->DepthWrite = false;
    shader->FaceCulling = false;
    Mesh = new GRAPHIC_MESH();
    Mesh->Shader = shader.Get();
    // The count describes the buffer of the former mesh; resetting it makes the layout create a
    // buffer for the new one.
    GlyphCount = 0;
    BuildGlyphMesh();
}

COUNTED_REF_TO_<GRAPHIC_FX_SHADER>
GRAPHIC_INTERFACE_TEXT::CreateShader(VARIABLE_RECTANGLE &rectangle,
                                     const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor)
{
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER());
    // Without a device and without an effect made earlier there is nothing to share, and the
    // shader is still returned with its constants filled in.
    if (GRAPHIC_FX *shared_effect = GetSharedEffect())
        shader->Effect->ShareEffect(*shared_effect);
    // The constants go into the table of this shader's Effect, so that texts sharing the compiled
    // effect can differ in colour and position.
    GRAPHIC_FX::CONSTANT_TABLE &table = shader->Effect->ShaderConstantTable;
    COUNTED_REF_TO_<GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR> corner(
        new GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR());
    corner->Mode = GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::MODE_MinimumCorner;
    // The corner is fed from the rectangle field itself, so the vertices can stay relative to it
    // when the rectangle moves.
    corner->Bind(rectangle);
    table.GetOrAddValue(PRIMITIVE_TEXT("BottomLeftPosition")) = corner.Get();
    // Built from the present value of TextColor; a later change of the field has to be passed on
    // with ApplyTextColor.
    table.GetOrAddValue(PRIMITIVE_TEXT("FontColor")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(
            MATH_VECTOR_4(TextColor.Red, TextColor.Green, TextColor.Blue, TextColor.Alpha));
    table.GetOrAddValue(PRIMITIVE_TEXT("ModulateColor")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(ModulateColor);
    // The member's own evaluator goes into the table, not a new one, so a change to its Value is
    // seen by the shader.
    table.GetOrAddValue(PRIMITIVE_TEXT("Scale")) = ScaleConstant.Get();
    // Without a functor the table gets no such entry, and the effect's white from GetSharedEffect
    // serves as the default.
    if (functor != nullptr)
        table.GetOrAddValue(PRIMITIVE_TEXT("NonFocusFontColor")) =
            new GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR(*functor);
    if (!Font.IsNull())
        shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")) = Font->GetTexture();
    return shader;
}

// Both sizes are converted to reals before dividing, so 24 over a font of size 32 gives 0.75 and
// not 0. Without a font, or with a font size of 0, the scale is 1.
REAL32 GRAPHIC_INTERFACE_TEXT::GetScale() const
{
    const INT32 native_size = Font.IsNull() ? 0 : Font->GetSize();
    return native_size != 0 ? REAL32(FontSize) / REAL32(native_size) : 1.0f;
}

// Needs a mesh; BuildGlyphMesh has checked for one. GlyphCount goes to 0 so that the next layout
// with visible glyphs makes a buffer of its own instead of writing into the shared one.
void GRAPHIC_INTERFACE_TEXT::EmptyMesh()
{
    Mesh->VertexBuffer = GetEmptyVertexBuffer();
    Mesh->RenderVertexCount = 0;
    GlyphCount = 0;
}

COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> GRAPHIC_INTERFACE_TEXT::CreateGlyphBuffer(INT32 glyph_count)
{
    const INT32 flags = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    // Three reals of position and two of texture coordinates, matching the five reals per vertex
    // that WriteGlyphs writes. The format and the count are set before the graphics resources are
    // created.
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), flags);
    buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), flags);
    // Six vertices per glyph, two triangles that repeat two corners: 10 glyphs take 60 vertices.
    buffer->SetVertexCount(6 * glyph_count);
    buffer->CreateGraphicsResources();
    return buffer;
}

void GRAPHIC_INTERFACE_TEXT::BuildGlyphMesh()
{
    if (Mesh.IsNull())
        return;
    // Recorded before the early return for a text without glyphs, so that LayOutAgainWhenResized
    // does not repeat the layout of such a text while the width stays the same.
    LaidOutWidth = GetBoundWidth();
    const INT32 character_count = Text.GetCharacterCount();
    const UINT16 *characters = Text.GetCharacters();
    INT32 glyph_count = 0;
    // One entry per code unit, so the table and the text share their indices. GetLinePenX and
    // WriteGlyphs rely on this and must run after the table is filled for the current text.
    GlyphTable.resize(size_t(character_count));
    for (INT32 index = 0; index < character_count; ++index)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *data = nullptr;
        if (characters[index] != LINE_BREAK)
        {
            data = Font->GetCharacterData(characters[index]);
            // Counts exactly the entries WriteGlyphs will turn into quads; the buffer is sized by
            // this number, so both must skip the same characters.
            if (data != nullptr)
                ++glyph_count;
            else
                ReportMissingCharacter(characters[index]);
        }
        GlyphTable[size_t(index)] = data;
    }
    if (glyph_count == 0)
    {
        EmptyMesh();
        return;
    }
    // The buffer is reused when the glyph count is unchanged: going from "abc" to "xyz" rewrites
    // the same 18 vertices. The other two tests cover a mesh without a buffer and one that holds
    // the shared empty buffer.
    if (glyph_count != GlyphCount || Mesh->VertexBuffer.IsNull() ||
        Mesh->VertexBuffer.Get() == EmptyVertexBuffer.Get())
    {
        Mesh->VertexBuffer = CreateGlyphBuffer(glyph_count).Get();
        GlyphCount = glyph_count;
    }
    GRAPHIC_VERTEX_BUFFER &buffer = *Mesh->VertexBuffer;
    UINT8 *destination = buffer.LockCpuWriteData();
    if (destination != nullptr)
        WriteGlyphs(destination, GetScale());
    buffer.UnlockCpuWriteData();
    Mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    Mesh->RenderFirstVertexIndex = 0;
    // Set on each layout with glyphs, since EmptyMesh may have left it at 0.
    Mesh->RenderVertexCount = 6 * glyph_count;
    SetNeverCulledVolumes();
}

void GRAPHIC_INTERFACE_TEXT::LayOutAgainWhenResized()
{
    // A box moved along keeps its width but for the rounding of its edges: a hundredth of a
    // pixel moves no glyph.
    constexpr REAL32 WIDTH_TOLERANCE = 0.01f * ONE_OVER_WIDTH;
    const INT32 justification = INT32(Justification);
    // Justifications 1 and 2 are the ones whose line starts depend on the rectangle's width. A
    // move without a resize needs no new vertices, because the shader gets the corner as a
    // constant.
    if (Mesh.IsNull() || (justification != 1 && justification != 2) ||
        std::fabs(GetBoundWidth() - LaidOutWidth) <= WIDTH_TOLERANCE)
        return;
    BuildGlyphMesh();
}

REAL32 GRAPHIC_INTERFACE_TEXT::GetBoundWidth() const
{
    const auto *rectangle = static_cast<const VARIABLE_RECTANGLE *>(PositionRectangle.GetField());
    if (rectangle == nullptr)
        return 0.0f;
    const GEOMETRIC_RECTANGLE &bounds = rectangle->GetValue();
    return bounds.Maximum.X - bounds.Minimum.X;
}

// Measures by adding the advances in GlyphTable up to the next break, code unit 0 or the end of
// the text. Missing characters add nothing, in step with WriteGlyphs, which does not move the pen
// for them. An index equal to the character count is allowed and gives a width of 0.
REAL32 GRAPHIC_INTERFACE_TEXT::GetLinePenX(INT32 index, REAL32 scale) const
{
    const INT32 justification = INT32(Justification);
    if (justification == 0)
        return Offset.X * ONE_OVER_WIDTH;
    if (justification != 1 && justification != 2)
        return 0.0f;
    const VARIABLE_RECTANGLE *rectangle =
        static_cast<const VARIABLE_RECTANGLE *>(PositionRectangle.GetField());
    if (rectangle == nullptr)
        return Offset.X * ONE_OVER_WIDTH;
    const UINT16 *characters = Text.GetCharacters();
    REAL32 width = 0.0f;
    for (INT32 glyph = index;
         glyph < Text.GetCharacterCount() && characters[glyph] != LINE_BREAK && characters[glyph] != 0;
         ++glyph)
        if (const GRAPHIC_FONT_CHARACTER_DATA *data = GlyphTable[size_t(glyph)])
            width += data->Advance;
    // The line start and Offset.X are both in virtual pixels; the factor turns their sum into a
    // screen fraction.
    return (GetLineStart(rectangle->GetValue(), width, justification, scale) + Offset.X) * ONE_OVER_WIDTH;
}

// The bounds are in screen fractions and the width in unscaled font pixels, so both are brought to
// virtual pixels first. A box 0.5 wide has 320 pixels; a line of 100 at scale 1 leaves 220, so it
// starts at 220 when right-justified and at 110 when centred. A line wider than the box gives a
// negative start.
REAL32 GRAPHIC_INTERFACE_TEXT::GetLineStart(const GEOMETRIC_RECTANGLE &bounds, REAL32 width,
                                            INT32 justification, REAL32 scale)
{
    const REAL32 room = (bounds.Maximum.X - bounds.Minimum.X) * 640.0f - width * scale;
    return justification == 1 ? room : room * 0.5f;
}

// Needs a filled GlyphTable and a locked buffer with room for six vertices per non-null entry. The
// pen (x, y) is in screen fractions relative to the rectangle's corner and moves right by each
// advance and down at each break.
void GRAPHIC_INTERFACE_TEXT::WriteGlyphs(UINT8 *destination, REAL32 scale) const
{
    const GRAPHIC_FONT_DATA &font_data = *Font->FontData;
    const INT32 stride = Mesh->VertexBuffer->CpuWriteVertexFormat.VertexByteCount;
    const INT32 character_count = Text.GetCharacterCount();
    const UINT16 *characters = Text.GetCharacters();
    const INT32 justification = INT32(Justification);
    const REAL32 line_step = REAL32(font_data.CharacterPixelHeight) * scale;
    INT32 break_count = 0;
    for (INT32 index = 0; index < character_count; ++index)
        break_count += characters[index] == LINE_BREAK ? 1 : 0;
    // Integer halving: three breaks count as one, so the first line starts one step up instead of
    // three.
    if (justification == 32)
        break_count /= 2;
    // The y axis points up, so the first line starts one step higher for each break counted. With
    // two breaks, a step of 20 and no offset it starts at 40/480; each break takes off 20/480, and
    // the third line sits at 0.
    REAL32 y = (REAL32(break_count) * line_step + Offset.Y) * ONE_OVER_HEIGHT;
    REAL32 x = GetLinePenX(0, scale);
    const REAL32 width_factor = font_data.Size.X * scale;
    const REAL32 height_factor = font_data.Size.Y * scale;
    for (INT32 index = 0; index < character_count; ++index)
    {
        const UINT16 character = characters[index];
        if (character == LINE_BREAK)
        {
            y = y - line_step * ONE_OVER_HEIGHT;
            // For justifications 1 and 2 each line is measured anew, as its start depends on its
            // own width; a break that ends the text has no line after it to measure.
            if (justification == 0 ||
                ((justification == 1 || justification == 2) && index + 1 < character_count))
                x = GetLinePenX(index + 1, scale);
            continue;
        }
        const GRAPHIC_FONT_CHARACTER_DATA *data = GlyphTable[size_t(index)];
        if (data == nullptr)
            continue;
        // The glyph is read whole before the quad is written: the writes may alias anything.
        const GRAPHIC_FONT_CHARACTER_DATA glyph = *data;
        const GEOMETRIC_RECTANGLE &box = glyph.TextureCoordinates;
        // The glyph's offset is used as a screen fraction, scaled but not divided by the screen
        // size, unlike Advance below, which is in virtual pixels.
        const REAL32 left = x + glyph.Offset.X * scale;
        const REAL32 bottom = y + glyph.Offset.Y * scale;
        // The glyph's size comes from its extent in the texture, turned into screen fractions by
        // the font's Size and the scale.
        const REAL32 right = left + (box.Maximum.X - box.Minimum.X) * width_factor;
        const REAL32 top = bottom + (box.Maximum.Y - box.Minimum.Y) * height_factor;
        // Two triangles, bottom left, bottom right, top right and top right, top left, bottom
        // left. The smaller texture y goes with the bottom edge.
        const REAL32 quad[6][GLYPH_VERTEX_REAL_COUNT] = {{left, bottom, 0.5f, box.Minimum.X, box.Minimum.Y},
                                                         {right, bottom, 0.5f, box.Maximum.X, box.Minimum.Y},
                                                         {right, top, 0.5f, box.Maximum.X, box.Maximum.Y},
                                                         {right, top, 0.5f, box.Maximum.X, box.Maximum.Y},
                                                         {left, top, 0.5f, box.Minimum.X, box.Maximum.Y},
                                                         {left, bottom, 0.5f, box.Minimum.X, box.Minimum.Y}};
        // When the buffer's vertices hold just these five reals, the quad is copied in one block.
        // With a larger stride each vertex is written at its start and the remaining bytes are
        // left untouched.
        if (stride == INT32(sizeof(quad[0])))
        {
            std::memcpy(destination, quad, sizeof(quad));
            destination += sizeof(quad);
        }
        else
            for (const REAL32(&vertex)[GLYPH_VERTEX_REAL_COUNT] : quad)
            {
                std::memcpy(destination, vertex, sizeof(vertex));
                destination += stride;
            }
        // An advance of 16 at scale 1 moves the pen by 16/640, or 0.025.
        x = x + glyph.Advance * scale * ONE_OVER_WIDTH;
    }
}

// The vertices are relative to the rectangle's corner, so volumes taken from them would not tell
// where the text appears on screen.
void GRAPHIC_INTERFACE_TEXT::SetNeverCulledVolumes()
{
    const MATH_VECTOR_3 extent(NEVER_CULLED_EXTENT, NEVER_CULLED_EXTENT, NEVER_CULLED_EXTENT);
    const GEOMETRIC_BOX box(MATH_VECTOR_3(-extent.X, -extent.Y, -extent.Z), extent);
    if (!IsEqualVariableValue(Mesh->BoundingBox, box))
        Mesh->BoundingBox = box;
    const GEOMETRIC_SPHERE sphere(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), NEVER_CULLED_EXTENT);
    if (!IsEqualVariableValue(Mesh->BoundingSphere, sphere))
        Mesh->BoundingSphere = sphere;
}

// Looks the characters up in the font instead of GlyphTable, so it can measure a string other than
// the laid-out text and needs no mesh. Offset.X is not included in the result.
REAL32 GRAPHIC_INTERFACE_TEXT::GetLineStartOffset(const UINT16 *characters, INT32 count, INT32 justification,
                                                  REAL32 scale) const
{
    const VARIABLE_RECTANGLE *rectangle =
        static_cast<const VARIABLE_RECTANGLE *>(PositionRectangle.GetField());
    if (rectangle == nullptr || Font.IsNull())
        return 0.0f;
    REAL32 width = 0.0f;
    for (INT32 index = 0; index < count && characters[index] != LINE_BREAK && characters[index] != 0; ++index)
        if (const GRAPHIC_FONT_CHARACTER_DATA *data = Font->GetCharacterData(characters[index]))
            width += data->Advance;
    return GetLineStart(rectangle->GetValue(), width, justification, scale);
}

// Works from the font alone, without a mesh or a bound rectangle. Widths are summed in unscaled
// pixels and the scale is applied once at the end.
MATH_VECTOR_2 GRAPHIC_INTERFACE_TEXT::GetTextExtent() const
{
    const INT32 count = Text.GetCharacterCount();
    // Beyond giving an empty text no extent, the count test protects the reads of the first and
    // last characters below.
    if (count == 0 || Font.IsNull() || Font->FontData.IsNull())
        return MATH_VECTOR_2(0.0f, 0.0f);
    const UINT16 *characters = Text.GetCharacters();
    const auto glyph_offset_x = [this](UINT16 character)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *data = Font->GetCharacterData(character);
        return data != nullptr ? data->Offset.X : 0.0f;
    };
    // True for a code unit that is neither a line break nor 0, which is when the last character of
    // a line adds its width.
    const auto ends_a_line = [](UINT16 character) { return character != LINE_BREAK && character != 0; };
    // Starts at 1 because breaks are counted: two breaks make three lines, and a break at the end
    // adds an empty line to the height.
    INT32 line_count = 1;
    REAL32 width = glyph_offset_x(characters[0]);
    REAL32 widest = 0.0f;
    for (INT32 index = 0; index < count; ++index)
    {
        const UINT16 character = characters[index];
        if (character != LINE_BREAK)
        {
            if (const GRAPHIC_FONT_CHARACTER_DATA *data = Font->GetCharacterData(character))
                width += data->Advance;
            continue;
        }
        if (index > 0 && ends_a_line(characters[index - 1]))
            width += Font->GetCharacterWidth(characters[index - 1]) * 640.0f;
        widest = std::max(widest, width);
        ++line_count;
        // The next line starts from its first glyph's offset, or from 0 when it is empty or the
        // text ends here; the index is tested first to stay within the text.
        width = index + 1 < count && characters[index + 1] != LINE_BREAK
                    ? glyph_offset_x(characters[index + 1])
                    : 0.0f;
    }
    // The last line has no break to close it in the loop, so it is completed and compared here.
    if (ends_a_line(characters[count - 1]))
        width += Font->GetCharacterWidth(characters[count - 1]) * 640.0f;
    widest = std::max(widest, width);
    const REAL32 scale = GetScale();
    return MATH_VECTOR_2(widest * scale,
                         REAL32(Font->FontData->CharacterPixelHeight) * REAL32(line_count) * scale);
}

// Returns null when there is no mesh, no shader of the effect kind, no entry of the name or an
// entry of another kind; callers then change nothing.
GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE *
GRAPHIC_INTERFACE_TEXT::FindFixedConstant(const char *name) const
{
    if (Mesh.IsNull() || Mesh->Shader.IsNull() ||
        !Mesh->Shader->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
        return nullptr;
    GRAPHIC_FX_SHADER &shader = static_cast<GRAPHIC_FX_SHADER &>(*Mesh->Shader);
    GRAPHIC_FX::CONSTANT_TABLE &table = shader.Effect->ShaderConstantTable;
    const PRIMITIVE_TEXT key(name);
    // Asked first because GetOrAddValue would add an entry for a name that is absent.
    if (!table.HasKey(key))
        return nullptr;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR *constant = table.GetOrAddValue(key).Get();
    // The table also holds evaluators of other kinds, such as the rectangle corner, so the kind is
    // checked before the cast.
    if (constant == nullptr ||
        !constant->IsKindOf(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE *>(constant);
}

void GRAPHIC_INTERFACE_TEXT::ApplyTextColor()
{
    if (GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE *constant = FindFixedConstant("FontColor"))
        constant->Value = MATH_VECTOR_4(TextColor.Red, TextColor.Green, TextColor.Blue, TextColor.Alpha);
}

void GRAPHIC_INTERFACE_TEXT::SetModulateColor(const MATH_VECTOR_4 &color)
{
    // Kept in the member as well, so that a shader made later by CreateShader starts with this
    // colour.
    ModulateColor = color;
    if (GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE *constant = FindFixedConstant("ModulateColor"))
        constant->Value = color;
}

void GRAPHIC_INTERFACE_TEXT::ReportMissingCharacter(UINT16 character) const
{
    if (ItHasReportedMissingCharacter)
        return;
    // Nothing here clears the flag, so later layouts of the same object stay silent even when
    // another character is missing.
    ItHasReportedMissingCharacter = true;
    const PRIMITIVE_TEXT &font_name = Font->GetName();
    LogFormat("Interface text: the font \"%s\" has no character %u; it is left out\n",
              font_name.GetCharacters(), UINT32(character));
}

GRAPHIC_FX *GRAPHIC_INTERFACE_TEXT::GetSharedEffect()
{
    // Without a device nothing can be compiled, so the caller gets the effect made earlier, or
    // null.
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return SharedEffect.Get();
    const UINT32 generation = GRAPHIC_SYSTEM::GetDeviceGeneration();
    if (!SharedEffect.IsNull() && SharedEffectGeneration == generation)
        return SharedEffect.Get();
    SharedEffect = new GRAPHIC_FX();
    SharedEffectGeneration = generation;
    // The root is joined without adding a separator, so it must end with one.
    const PRIMITIVE_TEXT folder(
        (std::string(DevelopmentRoot.GetCharacters()) + "MEDIA\\COMMON\\GRAPHIC\\INTERFACE\\SHADER\\")
            .c_str());
    if (DevelopmentRoot.GetCharacterCount() != 0)
        SharedEffect->SetEffectFileInFolder(folder, PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    else
        SharedEffect->SetEffectFilePath(PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    SharedEffect->Compile();
    // Set once after compiling, as shaders made without a functor supply no value for this
    // constant.
    if (HOST_EFFECT *effect = SharedEffect->GetHostEffect())
    {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        effect->SetFloatArray("NonFocusFontColor", white, 4);
    }
    return SharedEffect.Get();
}

// Created without vertex parameters or a vertex count; meshes that use it draw 0 vertices.
GRAPHIC_VERTEX_BUFFER *GRAPHIC_INTERFACE_TEXT::GetEmptyVertexBuffer()
{
    if (EmptyVertexBuffer.IsNull())
        EmptyVertexBuffer = new GRAPHIC_VERTEX_BUFFER();
    return EmptyVertexBuffer.Get();
}

// Both are made again on demand: the null effect alone makes GetSharedEffect rebuild it, whatever
// generation is recorded.
void GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects()
{
    SharedEffect = nullptr;
    EmptyVertexBuffer = nullptr;
}

void GRAPHIC_INTERFACE_TEXT::SetDevelopmentRoot(const PRIMITIVE_TEXT &root)
{
    // Read when the shared effect is made, so a root set later has no effect until the effect is
    // released or the device generation changes.
    DevelopmentRoot = root;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_TEXT)

void GRAPHIC_INTERFACE_TEXT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_TEXT", sizeof(GRAPHIC_INTERFACE_TEXT),
                        GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType());
}

// FontSize, Justification and ModulateColor are not among these attributes, so code has to set
// them.
void GRAPHIC_INTERFACE_TEXT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Font", META_FIELD_OFFSET(GRAPHIC_INTERFACE_TEXT, Font),
                      GRAPHIC_FONT_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Text", META_FIELD_OFFSET(GRAPHIC_INTERFACE_TEXT, Text),
                      FOREIGN_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Offset", META_FIELD_OFFSET(GRAPHIC_INTERFACE_TEXT, Offset),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TextColor", META_FIELD_OFFSET(GRAPHIC_INTERFACE_TEXT, TextColor),
                      GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
