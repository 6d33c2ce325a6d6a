/*
 * Describes the face and depth-key pair to the meta type system, so that arrays of it can be
 * handled by type.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh_face_camera_distance.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE)

void GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE::DefineMetaType(META_TYPE &type)
{
    // The null parent marks a plain value without a base type.
    DefineClassMetaType(type, "GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE",
                        sizeof(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE), nullptr);
}

void GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE::RegisterMetaMembers(META_TYPE &type)
{
    // Names and offsets are tied to the class layout, so a field added there needs its own
    // attribute here to be known by name.
    type.AddAttribute("FaceIndex",
                      META_FIELD_OFFSET(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE, FaceIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("DepthKey", META_FIELD_OFFSET(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE, DepthKey),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
