#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The Define of a named counted reference of the raster library: name and byte count, the
// reference flag, neither simple nor an object, and the target type as the template argument
// that reading checks objects against.
inline void DefineRasterReferenceType(META_TYPE &type, const char *name, INT32 byte_count,
                                      META_TYPE *target_type)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(target_type, false, false, false));
    type.SetItIsReference(true);
}

// The lazy builder of a named reference class: its operations are those of every counted
// reference (visit, copy, text "@obj_..." or "0", one object reference in a stream).
#define RASTER_DEFINE_REFERENCE_BUILDER(CLASS)                                                               \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_COUNTED_HOLDER_TYPE_OF_<CLASS>>)
