#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

class PRIMITIVE_TEXT;

// The reader of Wavefront models. In this build it opens the model file and answers a drawable
// model with an empty root node; faces, materials and meshes grow from this.
class GRAPHIC_WAVEFRONT_MODEL_IMPORTER : public META_COUNTED_OBJECT
{
public:
    // Reads the model of the path followed by ".obj" through the file system: a drawable model
    // whose root node is a new, empty node. A file that cannot be opened raises the file
    // system's error and answers null.
    GRAPHIC_DYNAMIC_OBJECT_REF ReadWavefrontObject(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
};
