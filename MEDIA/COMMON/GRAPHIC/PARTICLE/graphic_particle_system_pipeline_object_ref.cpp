#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

namespace
{
// The operations of the reference. The type names no template argument: pipeline objects hold
// this reference themselves, and a type holding its target's type would keep both alive. Reads
// ask for the target's type then.
class PIPELINE_OBJECT_REFERENCE_TYPE
    : public META_CLASS_TYPE_OF_<GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF,
                                 META_COUNTED_HOLDER_TYPE_OF_<GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF>>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending() || IsOutputStream(stream))
        {
            META_COUNTED_HOLDER_TYPE_OF_<GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF>::SerializeAttributes(
                address, stream);
            return;
        }
        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF &holder =
            *static_cast<GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF *>(address);
        holder.Reset();
        META_COUNTED_OBJECT *object =
            ReadReferenceTarget(stream, GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            holder.Assign(static_cast<GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *>(object));
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF, PIPELINE_OBJECT_REFERENCE_TYPE)

void GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF",
                        INT32(sizeof(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF)), nullptr);
    type.SetItIsObject(false);
    type.SetItIsReference(true);
}
