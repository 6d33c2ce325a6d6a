#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

GRAPHIC_DYNAMIC_OBJECT_REF GRAPHIC_WAVEFRONT_MODEL_IMPORTER::ReadWavefrontObject(const PRIMITIVE_TEXT &path)
{
    GRAPHIC_DYNAMIC_OBJECT_REF model;
    if (IsErrorPending())
        return model;
    PRIMITIVE_TEXT file_path(path);
    file_path.AppendCharacters(".obj");
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(file_path);
    if (IsErrorPending())
        return model;
    model = new GRAPHIC_DYNAMIC_OBJECT;
    model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    return model;
}

META_DEFINE_NAMED_CLASS(GRAPHIC_WAVEFRONT_MODEL_IMPORTER, "GRAPHIC_WAVEFRONT_MODEL_IMPORTER")
