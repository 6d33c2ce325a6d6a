#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_1_of_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text_justification.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value_ref.h"

#include <vector>

// A UTF-16 text drawn with a bitmap font: one textured quad (six vertices) per character, laid
// out on the 640 x 480 virtual screen relative to the bottom-left corner of the owner's
// rectangle, and drawn through a shared effect whose constants carry the text colour, a
// modulate colour, a non-focus colour and the rectangle's corner. The code unit 10 breaks lines.
class GRAPHIC_INTERFACE_TEXT : public GRAPHIC_INTERFACE_OBJECT
{
public:
    // The virtual screen's factors from pixels to screen fractions.
    static constexpr REAL32 ONE_OVER_WIDTH = 1.0f / 640.0f;
    static constexpr REAL32 ONE_OVER_HEIGHT = 1.0f / 480.0f;
    // The name of the shared effect file.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_interface_text_shader.fx";

    GRAPHIC_FONT_REF Font;
    FOREIGN_TEXT Text;
    // The glyph quads; null until CreateGlyphMesh.
    GRAPHIC_MESH_REF Mesh;
    // The requested pixel size; the layout scales the font by FontSize over its own size.
    INT32 FontSize;
    // Added to the start of every line (x) and to the last line's baseline (y), virtual pixels.
    MATH_VECTOR_2 Offset;
    RASTER_RGBA_REAL_PIXEL TextColor;
    // The number of glyphs the mesh's vertex buffer was made for.
    INT32 GlyphCount;
    GRAPHIC_INTERFACE_TEXT_JUSTIFICATION Justification;
    // The owner's rectangle field (a VARIABLE_RECTANGLE in screen fractions).
    VARIABLE_BINDING PositionRectangle;
    // The owner's non-focus colour functor; not owned, may be null.
    const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *NonFocusColorFunctor;
    // The shader constant "Scale", (1, 1, 0, 0).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF ScaleConstant;
    MATH_VECTOR_4 ModulateColor;

    // No font, empty text, no mesh, size 0, offset 0, white, no glyph, justification 0, unbound,
    // no functor, the scale constant, modulate colour (1, 1, 1, 1).
    GRAPHIC_INTERFACE_TEXT();
    // Unbinds the rectangle and releases the scale constant, the mesh, the text and the font.
    ~GRAPHIC_INTERFACE_TEXT() override;

    // Draws the mesh through its shader when the text is not empty and the mesh exists.
    void Render() override;

    // Takes a different text and lays it out again when the mesh exists; an equal text changes
    // nothing.
    void SetText(const FOREIGN_TEXT &text);
    // Keeps the functor, binds the rectangle field, then CreateGlyphMesh.
    void Initialize(VARIABLE_RECTANGLE &rectangle, const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor);
    // Without a font does nothing. Otherwise makes a new shader (CreateShader; blend ONE over
    // INVSRCALPHA, no depth test or write, no culling), a new mesh drawn by it, and lays the
    // text out.
    void CreateGlyphMesh(VARIABLE_RECTANGLE &rectangle,
                         const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor);
    // A new effect-file shader sharing the compiled text effect, with its constants
    // "BottomLeftPosition", "FontColor", "ModulateColor", "Scale" and, with a functor,
    // "NonFocusFontColor", and the font's texture as "Texture0".
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> CreateShader(VARIABLE_RECTANGLE &rectangle,
                                                    const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor);
    // Lays the text out into the mesh's vertex buffer: a new buffer when the glyph count
    // changes, the shared empty one for a text without visible characters. A character the font
    // lacks is skipped (no quad, no advance) and reported once per text.
    void BuildGlyphMesh();
    // Lays the text out again when it is centred or right-justified and the bound rectangle's
    // width differs from the one its lines were started in; nothing without a mesh.
    void LayOutAgainWhenResized();
    // Copies TextColor into the shader constant "FontColor".
    void ApplyTextColor();
    // Keeps the colour and, with a mesh, copies it into the shader constant "ModulateColor".
    void SetModulateColor(const MATH_VECTOR_4 &color);
    // The text's width (the widest line) and height (the line count times the line step), in
    // virtual pixels; (0, 0) for an empty text.
    MATH_VECTOR_2 GetTextExtent() const;
    // The pen start of a right-justified (1) or centred (2) line of the characters, up to the
    // first line break or code unit 0, in virtual pixels; 0 without a bound rectangle.
    REAL32 GetLineStartOffset(const UINT16 *characters, INT32 count, INT32 justification, REAL32 scale) const;
    // FontSize over the font's own pixel size.
    REAL32 GetScale() const;

    // The shared effect, made and compiled on first use (again on a new device).
    static GRAPHIC_FX *GetSharedEffect();
    // The shared vertex buffer of texts without visible characters.
    static GRAPHIC_VERTEX_BUFFER *GetEmptyVertexBuffer();
    // Lets go of the shared effect and the shared empty vertex buffer.
    static void ReleaseSharedObjects();
    // Sets the development root the effect file is looked for under, in
    // "MEDIA\COMMON\GRAPHIC\INTERFACE\SHADER\"; without one, or without the file there, the bare
    // file name is read.
    static void SetDevelopmentRoot(const PRIMITIVE_TEXT &root);

    GRAPHIC_DECLARE_CLASS()
    // Registers Font, Text, Offset and TextColor, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The fixed-value constant of the name in the mesh's shader, null when none.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE *FindFixedConstant(const char *name) const;
    // Gives the mesh the shared empty vertex buffer and no glyph.
    void EmptyMesh();
    // A new vertex buffer of the glyph format for count glyphs, on the device.
    static COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> CreateGlyphBuffer(INT32 glyph_count);
    // Writes the glyph quads of the text at the locked bytes.
    void WriteGlyphs(UINT8 *destination, REAL32 scale) const;
    // The pen's x at the start of the line that begins at index, in screen fractions, from the
    // glyphs looked up for the layout.
    REAL32 GetLinePenX(INT32 index, REAL32 scale) const;
    // The pen start of a right-justified (1) or centred (2) line of the width in the bounds.
    static REAL32 GetLineStart(const GEOMETRIC_RECTANGLE &bounds, REAL32 width, INT32 justification,
                               REAL32 scale);
    // Sets the mesh's volumes to the never-culled ones, each only when it differs.
    void SetNeverCulledVolumes();
    // Reports the first character the font lacks, once per text.
    void ReportMissingCharacter(UINT16 character) const;
    // The bound rectangle's width in screen fractions, 0 when unbound.
    REAL32 GetBoundWidth() const;

    // The glyph of each code unit of the text being laid out; null for line breaks and
    // characters the font lacks.
    std::vector<const GRAPHIC_FONT_CHARACTER_DATA *> GlyphTable;
    mutable bool ItHasReportedMissingCharacter;
    // The bound rectangle's width at the last layout, screen fractions; -1 before one.
    REAL32 LaidOutWidth;
};
