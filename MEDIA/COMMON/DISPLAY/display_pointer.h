#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/DISPLAY/display_pointer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// An interface's mouse pointer: an image drawn with its hot point at the pointer position, all
// in the normalised screen frame (y up; the hot point is measured from the image's top-left
// corner, y down).
class DISPLAY_POINTER : public META_OBJECT
{
public:
    GRAPHIC_INTERFACE_SPRITE_REF InterfaceSprite;
    // The image's width and height in screen units.
    REAL32 NormalizedScreenXPixelCount;
    REAL32 NormalizedScreenYPixelCount;
    MATH_VECTOR_2 NormalizedPosition;
    MATH_VECTOR_2 NormalizedHotspot;
    // Where the image is drawn, named "local_to_world_bounding_rectangle".
    VARIABLE_RECTANGLE LocalToWorldBoundingRectangle;
    // The pointer's texture; not reflected.
    GRAPHIC_TEXTURE_REF Texture;
    PRIMITIVE_TEXT TextureFilePath;

    // No sprite or texture, size and hot point 0, at (0, 0), an empty rectangle.
    DISPLAY_POINTER();
    ~DISPLAY_POINTER() override = default;

    // Appends the texture file name.
    virtual void GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const;
    // Places the rectangle from the position, then draws the image.
    virtual void Render();

    // Makes the texture from its DDS file, sizes the image from it, builds the sprite over the
    // rectangle (whole image, blend functions 2 and 3) and hides the system cursor.
    void CreateInterfaceObjects();
    // Moves the pointer and places the image there.
    void SetPosition(const MATH_VECTOR_2 &position);
    // Places the image at the position: its hot point on it; the rectangle is written only when
    // it changes.
    void UpdateRectangle();

    META_DECLARE_CLASS()
    // Registers the sprite, sizes, position, hot point, rectangle and "TextureFilePath", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
