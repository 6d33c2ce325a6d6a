/*
 * Builds the run-time types of the library's counted references. Each specialisation of
 * GetGeometricReferenceMetaType owns a static slot and passes it with a name to
 * BuildReferenceType, which stores the name and has the type object built. Define then fills in
 * that object from the stored name and the reference's target class.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_triangle_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_triangle_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// The operations of a named counted reference of the library.
template <typename REFERENCE>
class GEOMETRIC_REFERENCE_TYPE_OF_
    : public META_CLASS_TYPE_OF_<REFERENCE, META_COUNTED_HOLDER_TYPE_OF_<REFERENCE>>
{
public:
    // The class the reference points to, taken from the holder type so that it cannot disagree
    // with REFERENCE.
    typedef typename META_COUNTED_HOLDER_TYPE_OF_<REFERENCE>::TARGET TARGET;
    // One pointer for each REFERENCE, as a static member of a template. Only the pointer is kept,
    // so the text must outlive the type; the callers below pass literals.
    static const char *ReferenceName;

    // Reads ReferenceName, which must be set by then. The null last argument means that no base
    // type is given.
    void Define() override
    {
        DefineClassMetaType(*this, ReferenceName, INT32(sizeof(REFERENCE)), nullptr);
        this->SetItIsReference(true);
        this->SetItIsObject(false);
        // The expected type of the object read.
        this->AddTemplateArgument(META_QUALIFIED_TYPE(TARGET::GetStaticMetaType(), false, false, false));
    }
};

template <typename REFERENCE> const char *GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>::ReferenceName = nullptr;

template <typename REFERENCE> META_TYPE *BuildReferenceType(META_TYPE_REF &slot, const char *name)
{
    // Set before the build because the lambda captures nothing: the name can reach Define only
    // through this static.
    GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>::ReferenceName = name;
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>(); }, false, nullptr);
}
} // namespace

// References.

#define GEOMETRIC_DEFINE_REFERENCE(REFERENCE, NAME)                                                          \
    template <> META_TYPE *GetGeometricReferenceMetaType<REFERENCE>()                                        \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildReferenceType<REFERENCE>(type_slot, NAME);                                               \
    }

// Every line makes a separate specialisation with its own slot, so the eight reference types never
// share a type object.
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COLLISION_MESH_REF, "GEOMETRIC_COLLISION_MESH_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_MESH_REF, "GEOMETRIC_COMPRESSED_MESH_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF,
                           "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF,
                           "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_OBJECT_TABLE_REF, "GEOMETRIC_OBJECT_TABLE_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF, "GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF, "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF")
GEOMETRIC_DEFINE_REFERENCE(MATH_POINT_ARRAY_REF, "MATH_POINT_ARRAY_REF")
