#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_qualified_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

#include <cstdint>

class META_METHOD;

// One word of a call through the reflection system: an address, or a result by value.
typedef uintptr_t META_METHOD_WORD;

// The adapter of one shape of signature: it unpacks the argument words, calls the method's
// function and hands back its result. The argument words are, in order: the address of the
// result slot (when the method has a result), the instance (when it is not static), then one
// address per parameter.
class META_METHOD_CALLER
{
public:
    virtual ~META_METHOD_CALLER() = default;
    // Calls the method's function with the argument words and returns the result word.
    virtual META_METHOD_WORD Call(const META_METHOD &method,
                                  const META_METHOD_WORD *argument_array) const = 0;
};

// The parameters of a method and the template arguments of a type: qualified types in order,
// in a stepped array of step 0.
typedef PRIMITIVE_STEPPED_ARRAY_OF_<META_QUALIFIED_TYPE> META_QUALIFIED_TYPE_ARRAY;

// A function that code without compile-time knowledge of a class may call: its name, the
// address of its function, its result and parameters, its flags and its caller.
class META_METHOD : public META_COUNTED_OBJECT
{
public:
    // A method without result or parameters, not static.
    META_METHOD(const char *name, const META_TEXT &description);
    // Frees the caller and releases the types.
    ~META_METHOD() override;

    // Sets the address of the function the caller calls.
    void SetFunction(const void *function) { Function = function; }
    // Sets the caller; the method owns it.
    void SetCaller(META_METHOD_CALLER *caller);
    // Sets the result: its type and its reference and pointer marks, the const mark cleared.
    void SetResult(const META_QUALIFIED_TYPE &result);
    // Appends a parameter with the const mark set.
    void AddParameter(const META_QUALIFIED_TYPE &parameter);
    // Set the flags.
    void SetItIsConstant(bool it_is_constant) { ItIsConstantFlag = it_is_constant; }
    void SetItIsVirtual(bool it_is_virtual) { ItIsVirtualFlag = it_is_virtual; }
    void SetItIsStatic(bool it_is_static) { ItIsStaticFlag = it_is_static; }
    void SetItIsVariadic(bool it_is_variadic) { ItIsVariadicFlag = it_is_variadic; }
    // Sets the marks of the result and the parameters from a comma-separated list of type
    // texts: the result's first when there is one, then one per parameter.
    void SetSignatureText(const char *text);

    // Queries.
    const META_TEXT &GetName() const { return Name; }
    const void *GetFunction() const { return Function; }
    bool HasResult() const { return HasResultFlag; }
    const META_QUALIFIED_TYPE &GetResult() const { return Result; }
    INT32 GetParameterCount() const { return ParameterArray.GetItemCount(); }
    const META_QUALIFIED_TYPE &GetParameter(INT32 index) const { return ParameterArray[index]; }
    const META_TEXT &GetDescription() const { return Description; }
    bool ItIsConstant() const { return ItIsConstantFlag; }
    bool ItIsVirtual() const { return ItIsVirtualFlag; }
    bool ItIsStatic() const { return ItIsStaticFlag; }
    bool ItIsVariadic() const { return ItIsVariadicFlag; }
    const META_METHOD_CALLER *GetCaller() const { return Caller; }
    // Same name, result, parameters and flags.
    bool HasSameSignature(const META_METHOD &other) const;

    // Calls the function through the caller; checks that there is a caller, 0 without one.
    META_METHOD_WORD Call(const META_METHOD_WORD *argument_array) const;
    // Calls a static method with a result and no parameters and returns the stored result.
    META_METHOD_WORD CallForResult() const;

private:
    META_TEXT Name;
    const void *Function;
    bool HasResultFlag;
    META_QUALIFIED_TYPE Result;
    META_QUALIFIED_TYPE_ARRAY ParameterArray;
    META_TEXT Description;
    bool ItIsConstantFlag;
    bool ItIsVirtualFlag;
    bool ItIsStaticFlag;
    bool ItIsVariadicFlag;
    META_METHOD_CALLER *Caller;
};
