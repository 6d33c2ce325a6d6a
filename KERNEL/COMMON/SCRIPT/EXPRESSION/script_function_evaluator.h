#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

// What one argument of a call needs beside its value, kept until the call returns: a word
// for pointer parameters, and the holder of the object passed to a reference, link or access
// parameter.
struct SCRIPT_PARAMETER_STORAGE
{
    META_METHOD_WORD Word = 0;
    META_OBJECT_REF Reference;
    COUNTED_LINK_TO_<META_OBJECT> Link;
    META_OBJECT_ACCESS Access;
};

// Calls reflected methods by class name, method name and argument count: static methods of
// any class, and ordinary methods of the singletons that publish "GetInstanceAddress". The
// script values are converted to the parameter types, and the method writes its result
// straight into the result value. It has no state of its own; one instance serves the whole
// program.
class SCRIPT_FUNCTION_EVALUATOR : public META_OBJECT
{
public:
    // Returns the shared evaluator, created on first use; null once the module shutdown has
    // released it.
    static SCRIPT_FUNCTION_EVALUATOR *GetInstance();
    // Releases the shared evaluator and marks its slot, so that none is created again.
    static void Shutdown();

    // Finds the method of the class by name and parameter count: a static one first (no
    // object), else, when the class publishes a static "GetInstanceAddress", an ordinary one
    // with the singleton at that address as object. An unknown class or method answers false.
    bool FindMethod(META_METHOD_REF &method, void *&object, const PRIMITIVE_TEXT &class_name,
                    const PRIMITIVE_TEXT &method_name, INT32 argument_count) const;
    // Calls the method on the object with the argument (an Array gives one argument per item,
    // any other value one argument) and puts its result into the result value. The call is
    // skipped, answering false, when an ordinary method has no object ("can't validate object
    // != 0"), when the argument count differs from the parameter count ("bad parameter
    // count") or when an argument or the result cannot be passed ("unknown parameter type").
    bool CallMethod(SCRIPT_EXPRESSION_VALUE &result, const META_METHOD &method, void *object,
                    const SCRIPT_EXPRESSION_VALUE &argument) const;
    // Converts the value in place to the parameter's type and returns the word to pass: the
    // address of the converted scalar or text (for a pointer parameter, the address of the
    // storage word, which then holds that address; for "const CHAR *", of a word holding the
    // text's characters), or of a storage holder of the value's object for a reference, link
    // or access parameter whose target type the object is a kind of. Anything else reports
    // "unknown parameter type" and gives 0.
    static META_METHOD_WORD ConvertParameter(SCRIPT_EXPRESSION_VALUE &value,
                                             const META_QUALIFIED_TYPE &parameter,
                                             SCRIPT_PARAMETER_STORAGE &storage);
    // FindMethod with the argument's item count (1 for a value that is no Array), then
    // CallMethod; tells whether a method was found and called.
    bool CallFunction(SCRIPT_EXPRESSION_VALUE &result, const PRIMITIVE_TEXT &class_name,
                      const PRIMITIVE_TEXT &method_name, const SCRIPT_EXPRESSION_VALUE &argument) const;

    META_DECLARE_CLASS()
};
