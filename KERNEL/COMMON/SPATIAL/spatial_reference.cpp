/*
 * Builds the run-time types of the library's references, weak links and reference arrays. Two
 * macros expand to a class builder and a DefineMetaType for each holder class, and the helpers
 * above them set the flags. Reading a reference or link goes through SPATIAL_REFERENCE_TYPE_OF_,
 * which asks for the target's type only at that moment. The target headers are included because
 * the cast to the target needs complete classes.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

namespace
{
// The operations of a reference or link of the library. The type names no template argument:
// the node types hold their own references, and a type holding its target's type would keep
// both alive. Reads ask for the target's type then.
template <typename HOLDER, typename TARGET>
class SPATIAL_REFERENCE_TYPE_OF_ : public META_CLASS_TYPE_OF_<HOLDER, META_COUNTED_HOLDER_TYPE_OF_<HOLDER>>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        // Writing, or entering with an error already pending, is left to the general holder type;
        // in that case the holder is not reset here.
        if (IsErrorPending() || IsOutputStream(stream))
        {
            META_COUNTED_HOLDER_TYPE_OF_<HOLDER>::SerializeAttributes(address, stream);
            return;
        }
        HOLDER &holder = *static_cast<HOLDER *>(address);
        // Emptied before the read, so a failed read or a null or dead target leaves the holder
        // null instead of still holding its former target.
        holder.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, TARGET::GetStaticMetaType());
        // The error test comes first, so an object returned by a failed read is never assigned.
        // The static cast makes no check of its own; it relies on the target type passed to the
        // read.
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            holder.Assign(static_cast<TARGET *>(object));
    }
};

// Names a reference (or, with it_is_link, a link) type of one pointer.
void DefineReferenceType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_link)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    // Set after the general definition so that these values are the ones that stand. A holder is
    // flagged either as a link or as a reference, never both.
    type.SetItIsObject(false);
    if (it_is_link)
        type.SetItIsLink(true);
    else
        type.SetItIsReference(true);
}

// Names an array type of the item reference type, a collection.
void DefineReferenceArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type)
{
    // The item type is given twice: here as the array's item type, and below as the template
    // argument. Both must name the same type.
    type.SetItemType(item_type);
    DefineClassMetaType(type, name, byte_count, META_COLLECTION::GetStaticMetaType());
    type.SetItIsObject(true);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}
} // namespace

// The class name is turned into the registered name, so renaming a holder class also renames its
// type. The comma inside the template arguments splits them for the preprocessor, so the builder
// macro has to accept a variable number of arguments.
#define SPATIAL_DEFINE_REFERENCE(CLASS, TARGET, IT_IS_LINK)                                                  \
    META_DEFINE_CLASS_BUILDER(CLASS, SPATIAL_REFERENCE_TYPE_OF_<CLASS, TARGET>)                              \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineReferenceType(type, #CLASS, INT32(sizeof(CLASS)), IT_IS_LINK);                                 \
    }

// ITEM is the reference class and not the object class: its type is fetched when the array's type
// is defined, so ITEM needs a definition of its own, as in the list below.
#define SPATIAL_DEFINE_REFERENCE_ARRAY(CLASS, ITEM)                                                          \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_ARRAY_TYPE_OF_<CLASS>>)                 \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineReferenceArrayType(type, #CLASS, INT32(sizeof(CLASS)), ITEM::GetStaticMetaType());             \
    }

// The last argument must agree with the holder: true for the two LINK classes, false for the REF
// classes. The target must be the class the holder points to, as reads cast to it.
SPATIAL_DEFINE_REFERENCE(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF, SPATIAL_DYNAMIC_HIERARCHY_NODE, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK, SPATIAL_DYNAMIC_HIERARCHY_NODE, true)
SPATIAL_DEFINE_REFERENCE(SPATIAL_CAMERA_REF, SPATIAL_CAMERA, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_DYNAMIC_OBJECT_REF, SPATIAL_DYNAMIC_OBJECT, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_PERSPECTIVE_CAMERA_REF, SPATIAL_PERSPECTIVE_CAMERA, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_STATIC_CLUSTER_BOX_TREE_REF, SPATIAL_STATIC_CLUSTER_BOX_TREE, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_STATIC_CLUSTER_REF, SPATIAL_STATIC_CLUSTER, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_STATIC_PORTAL_REF, SPATIAL_STATIC_PORTAL, false)
SPATIAL_DEFINE_REFERENCE(SPATIAL_STATIC_ZONE_LINK, SPATIAL_STATIC_ZONE, true)
SPATIAL_DEFINE_REFERENCE(SPATIAL_STATIC_ZONE_REF, SPATIAL_STATIC_ZONE, false)
SPATIAL_DEFINE_REFERENCE_ARRAY(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY, SPATIAL_DYNAMIC_HIERARCHY_NODE_REF)
SPATIAL_DEFINE_REFERENCE_ARRAY(SPATIAL_DYNAMIC_OBJECT_REF_ARRAY, SPATIAL_DYNAMIC_OBJECT_REF)
SPATIAL_DEFINE_REFERENCE_ARRAY(SPATIAL_STATIC_CLUSTER_REF_ARRAY, SPATIAL_STATIC_CLUSTER_REF)
SPATIAL_DEFINE_REFERENCE_ARRAY(SPATIAL_STATIC_PORTAL_REF_ARRAY, SPATIAL_STATIC_PORTAL_REF)
SPATIAL_DEFINE_REFERENCE_ARRAY(SPATIAL_STATIC_ZONE_REF_ARRAY, SPATIAL_STATIC_ZONE_REF)
