/*
 * Builds the meta types of the counted references, the reference arrays and the node link. A
 * reference type names its target's type and an array type names its item's type, so asking for
 * one leads on to the next. That chain would run from node to segment table to segment and back to
 * the node, so the link stops it by looking up the node's type only while reading.
 */
#include "BEHAVIOR/COMMON/PATH/path_reference.h"

#include "BEHAVIOR/COMMON/PATH/path_world.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// A reference type of the name, whose reads expect the target's type.
template <typename TARGET> void DefineReferenceType(META_TYPE &type, const char *name, INT32 byte_count)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsReference(true);
    // The target's type is stored as the template argument, which is the tie the node link has to
    // avoid.
    type.AddTemplateArgument(META_QUALIFIED_TYPE(TARGET::GetStaticMetaType(), false, false, false));
}

// The node link's type holds no reference to the node's type, whose segment table leads back
// to it: the two types would keep each other alive. Its reads ask for the node's type then.
class PATH_NODE_LINK_TYPE : public META_COUNTED_HOLDER_TYPE_OF_<PATH_NODE_LINK>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        PATH_NODE_LINK &link = *static_cast<PATH_NODE_LINK *>(address);
        // Only an input stream with no error pending takes the special path below; writing needs
        // no expected type and stays with the base.
        if (IsErrorPending() || IsOutputStream(stream))
        {
            META_COUNTED_HOLDER_TYPE_OF_<PATH_NODE_LINK>::SerializeAttributes(address, stream);
            return;
        }
        // Clearing first means that a failed read, or a null or dead target, leaves the link empty
        // and not on its former node.
        link.Reset();
        // The node's type is passed as the expected one, and the static_cast below relies on that.
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, PATH_NODE::GetStaticMetaType());
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            link.Assign(static_cast<PATH_NODE *>(object));
    }
};

// An array type of the name whose items are of the reference type.
void DefineReferenceArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type)
{
    // The item type is entered twice, as the array's item type and as its template argument.
    type.SetItemType(item_type);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
    DefineClassMetaType(type, name, byte_count, nullptr);
}
} // namespace

// #CLASS turns the class name into the registered type name, so renaming a class renames its type
// too.
#define PATH_DEFINE_REFERENCE(CLASS, TARGET)                                                                 \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_COUNTED_HOLDER_TYPE_OF_<CLASS>>)        \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineReferenceType<TARGET>(type, #CLASS, INT32(sizeof(CLASS)));                                     \
    }

#define PATH_DEFINE_REFERENCE_ARRAY(CLASS, ITEM)                                                             \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_ARRAY_TYPE_OF_<CLASS>>)                 \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineReferenceArrayType(type, #CLASS, INT32(sizeof(CLASS)), ITEM::GetStaticMetaType());             \
    }

// Written out without the macro, because the link needs its own type class and must not receive a
// template argument.
META_DEFINE_CLASS_BUILDER(PATH_NODE_LINK, META_CLASS_TYPE_OF_<PATH_NODE_LINK, PATH_NODE_LINK_TYPE>)

void PATH_NODE_LINK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_NODE_LINK", sizeof(PATH_NODE_LINK), nullptr);
    // Marked as a link where DefineReferenceType marks a reference.
    type.SetItIsLink(true);
}

PATH_DEFINE_REFERENCE(PATH_NODE_REF, PATH_NODE)
PATH_DEFINE_REFERENCE(PATH_OBJECT_REF, PATH_OBJECT)
PATH_DEFINE_REFERENCE(PATH_SEGMENT_REF, PATH_SEGMENT)
PATH_DEFINE_REFERENCE(PATH_WORLD_REF, PATH_WORLD)
PATH_DEFINE_REFERENCE_ARRAY(PATH_NODE_REF_ARRAY, PATH_NODE_REF)
PATH_DEFINE_REFERENCE_ARRAY(PATH_OBJECT_REF_ARRAY, PATH_OBJECT_REF)
PATH_DEFINE_REFERENCE_ARRAY(PATH_SEGMENT_REF_ARRAY, PATH_SEGMENT_REF)
