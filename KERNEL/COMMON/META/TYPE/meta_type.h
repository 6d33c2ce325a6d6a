#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_ancestor.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_flag.h"

class META_OBJECT;
class META_STREAM;

typedef COUNTED_REF_TO_<META_TYPE> META_TYPE_REF;
typedef COUNTED_REF_TO_<META_ANCESTOR> META_ANCESTOR_REF;
typedef COUNTED_REF_TO_<META_ATTRIBUTE> META_ATTRIBUTE_REF;
typedef COUNTED_REF_TO_<META_METHOD> META_METHOD_REF;
// The lists of a type: stepped reference arrays of step 0, each change of count taking a block
// of exactly that many items.
typedef PRIMITIVE_STEPPED_REF_ARRAY_OF_<META_ANCESTOR> META_ANCESTOR_ARRAY;
typedef PRIMITIVE_STEPPED_REF_ARRAY_OF_<META_ATTRIBUTE> META_ATTRIBUTE_ARRAY;
typedef PRIMITIVE_STEPPED_REF_ARRAY_OF_<META_METHOD> META_METHOD_ARRAY;
// How a type's Serialize moves an instance, for a stream that moves flat types in one piece.
enum class META_STREAM_FORM : UINT8
{
    // Its own Serialize, or one of the stock walk's steps replaced: the stream calls it.
    Own,
    // The stock walk over the ancestors and the persistent attributes, with no work before or
    // after it.
    Parts,
    // The object's id in the stream's object table, and nothing else.
    Identity
};

// A list of types, each held by a reference.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF> META_TYPE_ARRAY;
// The objects a visit has reached, held by links.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_LINK_TO_<META_OBJECT>> META_VISITED_ARRAY;

// The run-time description of one registered type: its name, byte count, flags, base parts,
// attributes, methods, template arguments and item type, and the table of type operations
// that act on instances given by address. Types are compared by identity.
class META_TYPE : public META_COUNTED_OBJECT
{
public:
    // An empty type: Initialize.
    META_TYPE();
    // Releases every list, reference and text.
    ~META_TYPE() override;

    // Building.

    // Empty name and description, empty lists, indices 0x80000000, byte count and flags 0.
    void Initialize();
    // Sets the name.
    void SetName(const META_TEXT &name) { Name = name; }
    // Sets the byte count of one instance.
    void SetByteCount(INT32 byte_count) { ByteCount = byte_count; }
    // Store one flag bit each; the first two return the previous flags with their bit cleared.
    UINT16 SetItIsSimple(bool it_is_simple) { return SetFlag(META_TYPE_FLAG_Simple, it_is_simple); }
    UINT16 SetItIsObject(bool it_is_object) { return SetFlag(META_TYPE_FLAG_Object, it_is_object); }
    void SetItIsReference(bool it_is_reference) { SetFlag(META_TYPE_FLAG_Reference, it_is_reference); }
    void SetItIsLink(bool it_is_link) { SetFlag(META_TYPE_FLAG_Link, it_is_link); }
    void SetItIsAccess(bool it_is_access) { SetFlag(META_TYPE_FLAG_Access, it_is_access); }
    void SetItIsListed(bool it_is_listed) { SetFlag(META_TYPE_FLAG_Listed, it_is_listed); }
    void SetItIsConverted(bool it_is_converted) { SetFlag(META_TYPE_FLAG_Converted, it_is_converted); }
    // Sets the table index and the index-fixed flag.
    void SetTableIndex(INT32 index);
    // Sets the table index given by the type table.
    void SetTableIndexFromTable(INT32 index) { TableIndex = index; }
    // Sets the index of the type in the stream being written or read.
    void SetStreamIndex(INT32 index) { StreamIndex = index; }
    // Sets the type of the items of a collection.
    void SetItemType(META_TYPE *item_type) { ItemType = item_type; }
    // Tells that Serialize does nothing but the stream's SerializeBytes over the count of the
    // value's bytes (0: it does more), so that a compound serialises such fields directly.
    void SetPlainStreamByteCount(INT32 byte_count) { PlainStreamByteCount = byte_count; }
    // Appends a base part at the offset.
    void AddAncestor(INT32 offset, META_TYPE *type);
    // Appends a copy of the qualified type to the template arguments.
    void AddTemplateArgument(const META_QUALIFIED_TYPE &argument);
    // Appends an attribute.
    void AddAttribute(const char *name, uintptr_t place, META_TYPE *type, const META_TEXT &description,
                      const UINT32 &flags);
    // Appends a static attribute; checks that the flags hold the static-pointer flag.
    void AddStaticAttribute(const char *name, void *address, META_TYPE *type, const META_TEXT &description,
                            const UINT32 &flags);
    // Appends a method and returns it.
    META_METHOD *AddMethod(const char *name, const META_TEXT &description, bool it_is_virtual);
    // Appends a static method and returns it; with strip_prefix a name made of the type's
    // name, "_" and a rest becomes the rest.
    META_METHOD *AddStaticMethod(const char *name, const META_TEXT &description, bool strip_prefix);

    // Queries.

    const META_TEXT &GetName() const { return Name; }
    INT32 GetIndex() const { return TableIndex; }
    INT32 GetStreamIndex() const { return StreamIndex; }
    INT32 GetByteCount() const { return ByteCount; }
    UINT16 GetFlags() const { return Flags; }
    UINT16 GetReserved() const { return Reserved; }
    INT32 GetPlainStreamByteCount() const { return PlainStreamByteCount; }
    const META_TEXT &GetDescription() const { return Description; }
    bool ItIsIndexFixed() const { return (Flags & META_TYPE_FLAG_IndexFixed) != 0; }
    bool ItIsSimple() const { return (Flags & META_TYPE_FLAG_Simple) != 0; }
    bool ItIsReference() const { return (Flags & META_TYPE_FLAG_Reference) != 0; }
    bool ItIsLink() const { return (Flags & META_TYPE_FLAG_Link) != 0; }
    bool ItIsAccess() const { return (Flags & META_TYPE_FLAG_Access) != 0; }
    bool ItIsListed() const { return (Flags & META_TYPE_FLAG_Listed) != 0; }
    bool ItIsConverted() const { return (Flags & META_TYPE_FLAG_Converted) != 0; }
    // Returns the type of the items of a collection, null otherwise.
    META_TYPE *GetItemType() const { return ItemType.Get(); }
    // The lists, by count and index.
    INT32 GetTemplateArgumentCount() const { return TemplateArgumentArray.GetItemCount(); }
    const META_QUALIFIED_TYPE &GetTemplateArgument(INT32 index) const { return TemplateArgumentArray[index]; }
    INT32 GetAncestorCount() const { return AncestorArray.GetItemCount(); }
    META_ANCESTOR *GetAncestor(INT32 index) const { return AncestorArray[index].Get(); }
    INT32 GetAttributeCount() const { return AttributeArray.GetItemCount(); }
    META_ATTRIBUTE *GetAttribute(INT32 index) const { return AttributeArray[index].Get(); }
    INT32 GetStaticAttributeCount() const { return StaticAttributeArray.GetItemCount(); }
    META_ATTRIBUTE *GetStaticAttribute(INT32 index) const { return StaticAttributeArray[index].Get(); }
    INT32 GetMethodCount() const { return MethodArray.GetItemCount(); }
    META_METHOD *GetMethod(INT32 index) const { return MethodArray[index].Get(); }
    INT32 GetStaticMethodCount() const { return StaticMethodArray.GetItemCount(); }
    META_METHOD *GetStaticMethod(INT32 index) const { return StaticMethodArray[index].Get(); }

    // Identity.
    bool IsExactly(const META_TYPE *type) const { return type == this; }
    // True when this type is the type or an ancestor's type is kind of it, depth-first.
    bool IsKindOf(const META_TYPE *type) const;
    // Sets and returns the object flag: set, or an ancestor is an object, or a method is virtual.
    bool IsObject();
    // True when an attribute is persistent, or an attribute's or ancestor's type has persistent
    // attributes.
    bool HasPersistentAttributes() const;
    // True when the ancestors' offsets and the attributes' offsets each never decrease.
    bool HasAscendingOffsets() const;
    // The steps of the serialisation walk over the persistent attributes, in order: a run of
    // plain bytes has its offset in the instance and a byte count above 0; any other attribute
    // is a step of its own, of byte count 0.
    INT32 GetAttributeStreamStepCount() const { return AttributeStreamStepArray.GetItemCount(); }
    INT32 GetAttributeStreamStepOffset(INT32 index) const { return AttributeStreamStepArray[index].Offset; }
    INT32 GetAttributeStreamStepByteCount(INT32 index) const
    {
        return AttributeStreamStepArray[index].ByteCount;
    }

    // Own list only, exact name, first match: found or not, and the record (null when absent).
    bool FindAncestor(const META_TEXT &name, META_ANCESTOR_REF &ancestor) const;
    bool FindAttribute(const META_TEXT &name, META_ATTRIBUTE_REF &attribute) const;
    bool FindStaticAttribute(const META_TEXT &name, META_ATTRIBUTE_REF &attribute) const;
    // The first own attribute of the type (identity).
    bool FindAttributeOfType(const META_TYPE *type, META_ATTRIBUTE_REF &attribute) const;
    // Direct forms: the first own record of the name (an ancestor by its type's name), or null.
    META_ANCESTOR *GetAncestorByName(const char *name) const;
    bool HasAncestorNamed(const char *name) const { return GetAncestorByName(name) != nullptr; }
    META_ATTRIBUTE *GetAttributeByName(const char *name) const;
    bool HasAttributeNamed(const char *name) const { return GetAttributeByName(name) != nullptr; }
    META_ATTRIBUTE *GetStaticAttributeByName(const char *name) const;
    bool HasStaticAttributeNamed(const char *name) const { return GetStaticAttributeByName(name) != nullptr; }
    META_METHOD *GetMethodByName(const char *name) const;
    bool HasMethodNamed(const char *name) const { return GetMethodByName(name) != nullptr; }
    META_METHOD *GetStaticMethodByName(const char *name) const;
    bool HasStaticMethodNamed(const char *name) const { return GetStaticMethodByName(name) != nullptr; }
    // Drops the results of static methods that refer to the type itself ("GetInstance"), so
    // that the type can go with the type table at shutdown.
    void DropSelfReferringResults();

    // The address and type of the named attribute of the instance, searched in the own
    // attributes, then in each ancestor's part; not found: 0, null, false.
    bool GetAttributeAddress(void *instance, const META_TEXT &name, void *&address, META_TYPE *&type) const;
    // The same over the static attributes.
    bool GetStaticAttributeAddress(const META_TEXT &name, void *&address, META_TYPE *&type) const;
    // Adds, each once, the types of the ancestors, the attributes, the static attributes and of
    // the plain results and parameters of the methods.
    void CollectUsedTypes(META_TYPE_ARRAY &type_array) const;
    // Appends the indented name, template arguments, ancestors and attributes.
    void DescribeAsText(META_TEXT &text, INT32 indent) const;
    // Writes the description to the debug log.
    void DumpDescription(INT32 indent) const;

    // Methods.

    // The first own method (static method) of the name and parameter count.
    bool FindMethod(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method) const;
    bool FindStaticMethod(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method) const;
    // The name of the first own method whose function is the address; false when none.
    bool FindMethodName(const void *function, META_TEXT &name) const;
    // The function of the first own method of the name, or null.
    const void *FindMethodFunction(const META_TEXT &name) const;
    // True when an own method is virtual or an ancestor's type has virtual methods.
    bool HasVirtualMethods() const;
    // This type when an own method has the function, else the first ancestor that declares it.
    META_TYPE *FindDeclaringType(const void *function);
    // True with an own static "GetInstanceAddress" without parameters whose result is an address.
    bool HasInstanceAddress() const;
    // The address and type of a static attribute, or of an attribute of the singleton.
    bool FindStaticValue(const META_TEXT &name, void *&address, META_TYPE *&type) const;
    // A static method, or a method of the singleton with the singleton as instance.
    bool FindCallable(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method,
                      void *&instance) const;
    // Collects the virtual methods in slot order: ancestors first, overrides in place.
    void CollectVirtualMethods(META_METHOD_ARRAY &method_array, bool keep) const;
    // Returns the number of virtual methods.
    INT32 GetVirtualMethodCount() const;
    // Checks the object's virtual table against the registered virtual methods, once per class.
    // Only logs; see the source for what is compared.
    static bool CheckVirtualMethodTable(META_TYPE *type, const void *object);

    // Type operations on instances given by address.

    // True for a placeholder type.
    virtual bool IsPlaceholder() const { return false; }
    // The dumps to the debug log.
    virtual void DumpAncestors(const void *address, INT32 indent) const;
    virtual void DumpAttributes(const void *address, INT32 indent) const;
    virtual void DumpObject(const void *address, INT32 indent) const;
    // Sets the name, byte count, flags, ancestors and template arguments.
    virtual void Define() {}
    // Allocates and constructs one instance; null by default.
    virtual void *New() const { return nullptr; }
    // Tells whether New makes counted objects, which a counted reference may hold: by default
    // whether the type descends from the counted object.
    virtual bool MakesCountedObjects() const;
    // Destroys and frees one instance.
    virtual void Delete(void *) const {}
    // Constructs an instance in place.
    virtual void Construct(void *) const {}
    // Destroys an instance in place.
    virtual void Destruct(void *) const {}
    // The text forms (with META_TEXT_CONVERSION_ToText written, else read); the defaults of the
    // compound types belong to the text form of objects.
    virtual void AncestorsToText(void *address, META_TEXT &text, INT32 flags) const;
    virtual void AttributesToText(void *address, META_TEXT &text, INT32 flags) const;
    // Sets one named property of an instance from its text; nothing by default.
    virtual void SetPropertyText(void *, const META_TEXT &, const META_TEXT &) const {}
    virtual void ToText(void *address, META_TEXT &text, INT32 flags) const;
    virtual void StaticAttributesToText(META_TEXT &text, INT32 flags) const;
    // Visits every ancestor part and every persistent attribute that is not a method pointer.
    virtual void Visit(void *address, META_VISITED_ARRAY &visited_array) const;
    // Copies every ancestor part.
    virtual void CopyAncestors(void *destination, const void *source) const;
    // Copies every persistent attribute that is not a method pointer.
    virtual void CopyAttributes(void *destination, const void *source) const;
    // CopyAncestors then CopyAttributes, each unless an error is pending.
    virtual void Copy(void *destination, const void *source) const;
    // The serialisation of an instance into or out of a meta stream.
    virtual void SerializeAncestors(void *address, META_STREAM &stream) const;
    virtual void SerializeAttributes(void *address, META_STREAM &stream) const;
    virtual void Serialize(void *address, META_STREAM &stream) const;
    virtual void BeginSerialize(void *) const {}
    virtual void EndSerialize(void *) const {}
    // Tells how Serialize moves an instance: Own unless a type knows it runs the stock walk.
    virtual META_STREAM_FORM GetStreamForm() const { return META_STREAM_FORM::Own; }

    // New, then Copy from the source.
    void *CreateCopy(const void *source) const;

private:
    UINT16 SetFlag(UINT16 flag, bool it_is_set);

    META_TEXT Name;
    INT32 TableIndex;
    INT32 StreamIndex;
    INT32 ByteCount;
    UINT16 Flags;
    UINT16 Reserved;
    INT32 PlainStreamByteCount;
    META_TEXT Description;
    META_QUALIFIED_TYPE_ARRAY TemplateArgumentArray;
    META_TYPE_REF ItemType;
    META_ANCESTOR_ARRAY AncestorArray;
    META_ATTRIBUTE_ARRAY AttributeArray;
    META_ATTRIBUTE_ARRAY StaticAttributeArray;
    META_METHOD_ARRAY MethodArray;
    META_METHOD_ARRAY StaticMethodArray;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> SpareReference;
    // The serialisation walk over the persistent attributes, worked out as they are added:
    // consecutive plain attributes that lie one right after the other in the instance make one
    // run of bytes (byte count above 0); any other attribute is a step of its own (byte count 0).
    struct ATTRIBUTE_STREAM_STEP
    {
        INT32 AttributeIndex;
        INT32 Offset;
        INT32 ByteCount;
    };
    PRIMITIVE_PLAIN_ARRAY_OF_<ATTRIBUTE_STREAM_STEP> AttributeStreamStepArray;
    // Appends the attribute just added to the serialisation walk.
    void AddAttributeStreamStep(INT32 attribute_index);
};
