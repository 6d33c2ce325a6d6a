/*
 * Copies, releases and describes the three parts of a representation. A copy asked of the meta
 * type reaches CopyAttributes, which calls CopyFrom, which runs CopyPart on the graphic object,
 * the solid object and the geometric table in turn. Errors travel through the pending error,
 * tested between steps, not through return values.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

namespace
{
// A copy through the type is deep.
class VIRTUAL_DYNAMIC_OBJECT_TYPE : public META_TYPE
{
public:
    void CopyAttributes(void *destination, const void *source) const override
    {
        // With an error already pending the destination is left untouched.
        if (!IsErrorPending())
            static_cast<VIRTUAL_DYNAMIC_OBJECT *>(destination)
                ->CopyFrom(*static_cast<const VIRTUAL_DYNAMIC_OBJECT *>(source));
    }
};

// Sets the reference to a copy of the source's target made through the target's own type, or
// to null.
template <typename REFERENCE> void CopyPart(REFERENCE &part, const REFERENCE &source_part)
{
    typedef std::remove_pointer_t<decltype(source_part.Get())> TARGET;
    // Tested first because the copy below asks the target itself for its type.
    if (source_part.IsNull())
    {
        part.Reset();
        return;
    }
    // The type comes from the object, not from TARGET, so a part of a derived class is copied as
    // that class.
    part = static_cast<TARGET *>(source_part->GetMetaType()->CreateCopy(source_part.Get()));
}
} // namespace

VIRTUAL_DYNAMIC_OBJECT::VIRTUAL_DYNAMIC_OBJECT()
{
    CheckFirstConstruction(this);
}

VIRTUAL_DYNAMIC_OBJECT::~VIRTUAL_DYNAMIC_OBJECT()
{
    // The same order in which C++ would destroy these members, the reverse of their declaration;
    // spelled out, it does not depend on how the fields are arranged.
    GeometricObjectTable.Reset();
    SolidObject.Reset();
    GraphicObject.Reset();
}

void VIRTUAL_DYNAMIC_OBJECT::CopyFrom(const VIRTUAL_DYNAMIC_OBJECT &source)
{
    CopyPart(GraphicObject, source.GraphicObject);
    // After a failure the remaining parts keep what they held, so the destination can end up
    // partly copied.
    if (!IsErrorPending())
        CopyPart(SolidObject, source.SolidObject);
    if (!IsErrorPending())
        CopyPart(GeometricObjectTable, source.GeometricObjectTable);
}

// The second argument puts the type class above in use, and with it the deep CopyAttributes.
META_DEFINE_CLASS_BUILDER(VIRTUAL_DYNAMIC_OBJECT,
                          META_CLASS_TYPE_OF_<VIRTUAL_DYNAMIC_OBJECT, VIRTUAL_DYNAMIC_OBJECT_TYPE>)

void VIRTUAL_DYNAMIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_DYNAMIC_OBJECT", sizeof(VIRTUAL_DYNAMIC_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_DYNAMIC_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("GraphicObject", META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, GraphicObject),
                      SPATIAL_DYNAMIC_OBJECT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SolidObject", META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, SolidObject),
                      SOLID_CONTROLLABLE_OBJECT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("GeometricObjectTable", META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, GeometricObjectTable),
                      GetGeometricReferenceMetaType<GEOMETRIC_OBJECT_TABLE_REF>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
