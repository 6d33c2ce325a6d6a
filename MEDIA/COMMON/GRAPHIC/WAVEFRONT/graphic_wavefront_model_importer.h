#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_shader.h"

#include <utility>
#include <vector>

// The reader of Wavefront models: an ".obj" file and the ".mtl" material libraries it names
// become a dynamic model with one hierarchy model, one shared vertex buffer and one mesh per
// material.
class GRAPHIC_WAVEFRONT_MODEL_IMPORTER : public META_COUNTED_OBJECT
{
public:
    // The materials of one reading by name, in the order their names were first defined.
    typedef std::vector<std::pair<PRIMITIVE_TEXT, GRAPHIC_WAVEFRONT_SHADER_REF>> MATERIAL_DICTIONARY;

    // The most welded vertices a model may hold: its indices are 16-bit.
    static constexpr INT32 MAXIMUM_VERTEX_COUNT = 65536;

    // Reads the model of the path followed by ".obj": a GRAPHIC_DYNAMIC_MODEL whose root node and
    // only listed hierarchy model holds one render node per material, shadows off. A file that
    // cannot be opened, or a model of too many vertices, raises an error and answers null;
    // errors while reading keep what was read. Faces naming missing vertices are skipped and
    // reported with the file and line.
    GRAPHIC_DYNAMIC_OBJECT_REF ReadWavefrontObject(const PRIMITIVE_TEXT &path);
    // Reads one material library into the dictionary, creating or updating materials; a missing
    // or unreadable library adds nothing and reports nothing.
    static void ReadWavefrontMaterialLibrary(MATERIAL_DICTIONARY &dictionary, const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
};
