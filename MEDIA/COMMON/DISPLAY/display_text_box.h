#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text_justification.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_text_ref.h"

// A control that shows one text inside its world rectangle: the translation of a dictionary
// label, or a literal text set by the game. Dimming reaches the text's shader as a colour whose
// alpha is 0 while dimmed and 1 otherwise.
class DISPLAY_TEXT_BOX : public DISPLAY_CONTROL
{
public:
    GRAPHIC_INTERFACE_TEXT_REF InterfaceText;
    // 0 left, 1 right, 2 centred, per line.
    GRAPHIC_INTERFACE_TEXT_JUSTIFICATION Justification;
    RASTER_RGBA_REAL_PIXEL FontColor;
    // Bound to GetModulateColor when the box is built.
    COLOR_FUNCTOR NonFocusColorFunctor;
    // The font's name in the font pool.
    PRIMITIVE_TEXT FontName;
    // The dictionary label shown; the empty name shows the literal text.
    PRIMITIVE_NAME TextLabel;
    // The text shown without a label, and the last text given to SetText; not reflected.
    FOREIGN_TEXT LiteralText;
    // The character size in virtual-screen pixels.
    INT32 FontSize;

    // A new interface text, justification 0, colour (0, 0, 0, 0), no font, no label, no text,
    // size 0.
    DISPLAY_TEXT_BOX();
    // Releases the texts, the functor, the font name and the interface text.
    ~DISPLAY_TEXT_BOX() override;

    // Sets the text (the label's translation, else the literal text), the font and the
    // justification, binds the colour functor, lays out, dims unless focused and attaches the
    // interface text to the world rectangle.
    void CreateInterfaceObjects() override;
    // Draws the interface text.
    void Render() override;
    // Lays the control out, and its text again when the box's width changed under a centred or
    // right-justified text.
    void UpdateLayout() override;
    // (NonFocusColor rgb, 0) while dimmed, else (FontColor rgb, 1).
    RASTER_RGBA_REAL_PIXEL GetModulateColor() const override;

    // Keeps the text as the literal text and shows it; an equal text rebuilds nothing. The label
    // stays.
    void SetText(const FOREIGN_TEXT &text);
    // Sets the text colour, at once in the shader once built.
    void SetFontColor(const RASTER_RGBA_REAL_PIXEL &color);
    // Keeps the font's name and size for the next build or ApplyFont.
    void SetFont(const PRIMITIVE_TEXT &name, INT32 size);
    // Fetches the font of the name and size from the pool and lays the text out with it.
    void ApplyFont();
    // The laid-out text's width (widest line) and height, in virtual-screen pixels.
    MATH_VECTOR_2 GetTextExtent() const;

    META_DECLARE_CLASS()
    // Registers the text, its colour and functor, the font, the label and the justification.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Gives the interface text the pool's font of the name and size, and lays the text out
    // again when it has a mesh.
    void TakeFont();
};
