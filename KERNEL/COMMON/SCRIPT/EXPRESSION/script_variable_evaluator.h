#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

// Finds the variables that scripts name: attributes of an object by dotted path, through the
// type's own attributes and then its base parts, and static attributes of a type. It also
// stores script values into typed variables and reads them back. It has no state of its own;
// one instance serves the whole program.
class SCRIPT_VARIABLE_EVALUATOR : public META_OBJECT
{
public:
    // Returns the shared evaluator, created on first use; null once the module shutdown has
    // released it.
    static SCRIPT_VARIABLE_EVALUATOR *GetInstance();
    // Releases the shared evaluator and marks its slot, so that none is created again.
    static void Shutdown();

    // Finding variables.

    // Finds the attribute named by the path ("Position.X") in the object of the type: the
    // head before the first '.' among the type's own attributes, then the rest inside it; a
    // head that is no own attribute is searched in each base part in turn. Not found (or a
    // null object): "unknown attribute %s\n" to the debug log and false.
    bool FindAttributeAddress(void *&address, META_TYPE *&type, void *object, const META_TYPE &object_type,
                              const PRIMITIVE_TEXT &path) const;
    // Finds the head of the path among the static attributes of the type itself (never of its
    // ancestors), then the rest as attributes inside it. Not found: "unknown variable %s\n" to
    // the debug log and false.
    bool FindStaticVariableAddress(void *&address, META_TYPE *&type, const META_TYPE &static_type,
                                   const PRIMITIVE_TEXT &path) const;
    // Finds the attribute, or the static variable, and empties it when it is a collection;
    // tells whether it did.
    bool ClearCollectionAttribute(void *object, const META_TYPE &object_type,
                                  const PRIMITIVE_TEXT &path) const;
    bool ClearCollectionStaticVariable(const META_TYPE &static_type, const PRIMITIVE_TEXT &path) const;

    // Field access by path; each tells whether it succeeded.

    // Stores the value into the attribute of the object.
    bool SetObjectAttribute(const SCRIPT_EXPRESSION_VALUE &value, void *object, const META_TYPE &object_type,
                            const PRIMITIVE_TEXT &path) const;
    // Appends a new item to the collection attribute of the object and stores the value in it.
    bool AppendObjectAttribute(const SCRIPT_EXPRESSION_VALUE &value, void *object,
                               const META_TYPE &object_type, const PRIMITIVE_TEXT &path) const;
    // Reads the attribute of the object into the value.
    bool GetObjectAttribute(SCRIPT_EXPRESSION_VALUE &value, void *object, const META_TYPE &object_type,
                            const PRIMITIVE_TEXT &path) const;
    // The same on a static variable of the type.
    bool SetStaticAttribute(const SCRIPT_EXPRESSION_VALUE &value, const META_TYPE &static_type,
                            const PRIMITIVE_TEXT &path) const;
    bool AppendStaticAttribute(const SCRIPT_EXPRESSION_VALUE &value, const META_TYPE &static_type,
                               const PRIMITIVE_TEXT &path) const;
    bool GetStaticAttribute(SCRIPT_EXPRESSION_VALUE &value, const META_TYPE &static_type,
                            const PRIMITIVE_TEXT &path) const;
    // The same on a static variable of the type of that name; an unknown type fails.
    bool SetStaticAttributeByTypeName(const SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &type_name,
                                      const PRIMITIVE_TEXT &path) const;
    bool GetStaticAttributeByTypeName(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &type_name,
                                      const PRIMITIVE_TEXT &path) const;

    // Fields.

    // Stores the value into the variable of the type at the address, by the field's type:
    // scalars, names and texts by conversion, references and links by taking the object,
    // script values by copy, other simple types as an integer of their byte count, and
    // compound types item by item into their simple fields (ListSimpleAttributes). Tells
    // whether it was stored; "no value" to the debug log when it was not.
    static bool StoreValue(const SCRIPT_EXPRESSION_VALUE &value, void *address, META_TYPE &type);
    // Makes the value from the variable of the type at the address, recording the variable:
    // Bool, Char, Integer, Natural, Real, Text, Object or a copy, and for any other type an
    // Array of its simple fields. A type without simple fields writes "no attribute" to the
    // debug log and fails.
    static bool ReadValue(SCRIPT_EXPRESSION_VALUE &value, void *address, META_TYPE &type);
    // Tells whether the attribute holds a variable at its place: it has a type and is neither
    // reached through a management function nor the address of a method.
    static bool IsVariableAttribute(const META_ATTRIBUTE &attribute);

    META_DECLARE_CLASS()
};
