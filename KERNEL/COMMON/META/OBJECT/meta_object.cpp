/*
 * Gives the root of the reflected objects its runtime type and its Lua class. A visit records the
 * object in the visited array, which the link and reference types consult before they follow a
 * target, and serialization handles only the object's identity. Pushing to Lua needs the class
 * declared first, which the binding does.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// The META_OBJECT part of a visit appends the object to the visited array.
class META_OBJECT_TYPE : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        // The object is entered before the base visit, so a link or reference that leads back here
        // finds it and stops.
        visited_array.AppendItem(COUNTED_LINK_TO_<META_OBJECT>(static_cast<META_OBJECT *>(address)));
        META_TYPE::Visit(address, visited_array);
    }
    // The identity part: the object's id in the stream's object table.
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        // On output the type enters the stream's type table before the identity is written; the
        // cast is needed because this method is const.
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<META_OBJECT_TYPE *>(this));
        stream.SerializeObjectIdentity(*static_cast<META_OBJECT *>(address));
    }
    META_STREAM_FORM GetStreamForm() const override { return META_STREAM_FORM::Identity; }
};
} // namespace

META_DEFINE_CLASS_BUILDER(META_OBJECT, META_CLASS_TYPE_OF_<META_OBJECT, META_OBJECT_TYPE>)

void META_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_OBJECT", sizeof(META_OBJECT), META_COUNTED_OBJECT::GetStaticMetaType());
}

void META_OBJECT::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "META_OBJECT");
}

const META_LUA_BINDING &META_OBJECT::GetLuaBinding()
{
    // Built on the first call and then shared, so its address stays the same for the binding list.
    // The base name starts with a quote, which DeclareLuaClass takes as no base.
    static const META_LUA_CLASS_BINDING binding("META_OBJECT", ReleaseLuaObject, "\"\"");
    return binding;
}
