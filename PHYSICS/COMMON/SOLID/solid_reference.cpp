/*
 * Builds the meta types of the physics references. The four single references share one macro and
 * one template, which mark the type as a reference and record its target; the two arrays are
 * defined by name alone. The target headers are needed here because solid_reference.h only
 * declares those classes, while the template calls their GetStaticMetaType.
 */
#include "PHYSICS/COMMON/SOLID/solid_reference.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"
#include "PHYSICS/COMMON/SOLID/solid_static_object.h"

namespace
{
// A reference type of the name, whose reads expect the target's type.
template <typename TARGET> void DefineReferenceType(META_TYPE &type, const char *name, INT32 byte_count)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsReference(true);
    // Asking for the target's meta type here ties the reference type to it, so each TARGET must
    // have a GetStaticMetaType of its own.
    type.AddTemplateArgument(META_QUALIFIED_TYPE(TARGET::GetStaticMetaType(), false, false, false));
}
} // namespace

// The class name itself becomes the name of the meta type through #CLASS, so renaming a class
// renames its type too.
#define SOLID_DEFINE_REFERENCE(CLASS, TARGET)                                                                \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_COUNTED_HOLDER_TYPE_OF_<CLASS>>)        \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineReferenceType<TARGET>(type, #CLASS, INT32(sizeof(CLASS)));                                     \
    }

SOLID_DEFINE_REFERENCE(SOLID_CONTROLLABLE_OBJECT_REF, SOLID_CONTROLLABLE_OBJECT)
SOLID_DEFINE_REFERENCE(SOLID_DYNAMIC_OBJECT_REF, SOLID_DYNAMIC_OBJECT)
SOLID_DEFINE_REFERENCE(SOLID_REGION_REF, SOLID_REGION)
SOLID_DEFINE_REFERENCE(SOLID_STATIC_OBJECT_REF, SOLID_STATIC_OBJECT)

META_DEFINE_NAMED_CLASS(SOLID_DYNAMIC_OBJECT_REF_ARRAY, "SOLID_DYNAMIC_OBJECT_REF_ARRAY")
META_DEFINE_NAMED_CLASS(SOLID_STATIC_OBJECT_REF_ARRAY, "SOLID_STATIC_OBJECT_REF_ARRAY")
