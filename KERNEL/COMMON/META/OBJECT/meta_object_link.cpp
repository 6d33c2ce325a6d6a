#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// A link visits its living target through the target's own type, once.
class META_OBJECT_LINK_TYPE : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        META_OBJECT *target = static_cast<META_OBJECT_LINK *>(address)->Get();
        if (target != nullptr && !visited_array.HasItem(target))
            target->GetMetaType()->Visit(target, visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<META_OBJECT_LINK *>(destination)
                ->Assign(static_cast<const META_OBJECT_LINK *>(source)->Get());
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(META_OBJECT_LINK, META_CLASS_TYPE_OF_<META_OBJECT_LINK, META_OBJECT_LINK_TYPE>)

void META_OBJECT_LINK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_OBJECT_LINK", sizeof(META_OBJECT_LINK), nullptr);
    type.SetItIsLink(true);
}
