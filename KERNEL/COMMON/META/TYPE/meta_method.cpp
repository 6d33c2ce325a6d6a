/*
 * Builds up the description of a callable function step by step, then compares it or calls it.
 * Result and parameters go in first, because the signature text is matched against them by
 * position and overwrites their marks. A call hands the argument words to the owned caller, which
 * casts the stored function address back to its real shape, so function and caller must belong
 * together.
 */
#include "KERNEL/COMMON/META/TYPE/meta_method.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstring>

META_METHOD::META_METHOD(const char *name, const META_TEXT &description)
    : Name(name), Function(nullptr), HasResultFlag(false), Description(description), ItIsConstantFlag(false),
      ItIsVirtualFlag(false), ItIsStaticFlag(false), ItIsVariadicFlag(false), Caller(nullptr)
{
}

META_METHOD::~META_METHOD()
{
    delete Caller;
}

void META_METHOD::SetCaller(META_METHOD_CALLER *caller)
{
    // Setting the same caller again must return here, or the delete below would free the object
    // that is then kept.
    if (caller == Caller)
        return;
    delete Caller;
    Caller = caller;
}

void META_METHOD::SetResult(const META_QUALIFIED_TYPE &result)
{
    HasResultFlag = true;
    Result = result;
    Result.SetItIsConstant(false);
}

void META_METHOD::AddParameter(const META_QUALIFIED_TYPE &parameter)
{
    META_QUALIFIED_TYPE constant_parameter(parameter);
    constant_parameter.SetItIsConstant(true);
    ParameterArray.AppendItem(constant_parameter);
}

namespace
{
void SetMarksFromText(META_QUALIFIED_TYPE &qualified_type, const char *item, INT32 count)
{
    // The length test keeps the comparison inside this item. "const CHAR&" has 11 characters: it
    // starts with "const " and ends in '&', so it gets the const and reference marks and loses any
    // pointer mark.
    qualified_type.SetItIsConstant(count >= 6 && std::strncmp(item, "const ", 6) == 0);
    qualified_type.SetItIsReference(count > 0 && item[count - 1] == '&');
    qualified_type.SetItIsPointer(count > 0 && item[count - 1] == '*');
}
} // namespace

void META_METHOD::SetSignatureText(const char *text)
{
    // Index -1 stands for the result. With a result, "INT32,const CHAR*" gives "INT32" to the
    // result and "const CHAR*" to parameter 0; items past the last parameter are skipped.
    INT32 item_index = HasResultFlag ? -1 : 0;
    const char *item = text;
    while (true)
    {
        const char *comma = std::strchr(item, ',');
        const INT32 count = comma != nullptr ? INT32(comma - item) : INT32(std::strlen(item));
        if (item_index < 0)
            SetMarksFromText(Result, item, count);
        else if (item_index < ParameterArray.GetItemCount())
            SetMarksFromText(ParameterArray[item_index], item, count);
        if (comma == nullptr)
            break;
        item = comma + 1;
        ++item_index;
    }
}

bool META_METHOD::HasSameSignature(const META_METHOD &other) const
{
    if (!Name.IsEqual(other.Name) || HasResultFlag != other.HasResultFlag ||
        (HasResultFlag && !(Result == other.Result)) || GetParameterCount() != other.GetParameterCount() ||
        ItIsConstantFlag != other.ItIsConstantFlag || ItIsVirtualFlag != other.ItIsVirtualFlag ||
        ItIsStaticFlag != other.ItIsStaticFlag || ItIsVariadicFlag != other.ItIsVariadicFlag)
        return false;
    // The counts are already known to be equal, so one index is valid in both arrays.
    for (INT32 index = 0; index < GetParameterCount(); ++index)
    {
        if (!(ParameterArray[index] == other.ParameterArray[index]))
            return false;
    }
    return true;
}

META_METHOD_WORD META_METHOD::Call(const META_METHOD_WORD *argument_array) const
{
    VALIDATE(Caller != 0);
    // A method without caller (the variadic one) cannot be called: nothing is called.
    if (Caller == nullptr)
        return 0;
    return Caller->Call(*this, argument_array);
}

META_METHOD_WORD META_METHOD::CallForResult() const
{
    // Starting at 0 keeps the bytes that a result narrower than a word leaves unwritten at zero.
    META_METHOD_WORD result = 0;
    const META_METHOD_WORD argument_array[1] = {reinterpret_cast<META_METHOD_WORD>(&result)};
    VALIDATE(Caller != 0);
    if (Caller == nullptr)
        return 0;
    Caller->Call(*this, argument_array);
    return result;
}
