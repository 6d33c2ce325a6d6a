/*
 * Calls reflected methods for scripts: a method is looked up by class name, method name and
 * argument count, then its arguments are converted in place in a private copy. The call takes a
 * list of words, mostly addresses into that copy, the per-parameter storage and the result slot,
 * so all of these must stay alive and unmoved until the call returns. A result is written straight
 * into the result value or read back from a scratch instance afterwards. One shared evaluator is
 * created on demand and given up at module shutdown.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_function_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_variable_evaluator.h"

#include <cstdint>

namespace
{
// The slot of the shared evaluator.
SCRIPT_FUNCTION_EVALUATOR *Instance = nullptr;

// The slot's mark once the evaluator is shut down.
SCRIPT_FUNCTION_EVALUATOR *GetDeadInstance()
{
    // Differs from null, which means not created yet. The mark is only compared, never
    // dereferenced.
    return reinterpret_cast<SCRIPT_FUNCTION_EVALUATOR *>(std::uintptr_t(0xFFFFFFFFu));
}

void ShutdownFunctionEvaluator()
{
    SCRIPT_FUNCTION_EVALUATOR::Shutdown();
}

typedef PRIMITIVE_PLAIN_ARRAY_OF_<META_METHOD_WORD> WORD_ARRAY;

META_METHOD_WORD GetWord(const void *address)
{
    return reinterpret_cast<META_METHOD_WORD>(address);
}

// Tells whether the type is PRIMITIVE_TEXT or a kind of it of the same byte count.
bool IsTextType(const META_TYPE &type)
{
    const META_TYPE *text_type = PRIMITIVE_TEXT::GetStaticMetaType();
    // The word handed to the method is the address of a PRIMITIVE_TEXT member, so a derived type
    // with more bytes would be accessed past the end of that member.
    return type.IsKindOf(text_type) && type.GetByteCount() == text_type->GetByteCount();
}

// Converts the value in place to a scalar or text type and returns the converted member,
// null for any other type.
void *ConvertToMember(SCRIPT_EXPRESSION_VALUE &value, const META_TYPE &type)
{
    // Types are matched by address, except for texts, which also match by kind. The returned
    // address lies inside the value, so it holds only while the value lives and is not converted
    // again.
    if (&type == GetStaticMetaTypeOf<bool>())
        return value.ConvertToBool();
    if (&type == GetStaticMetaTypeOf<CHAR>())
        return value.ConvertToChar();
    if (&type == GetStaticMetaTypeOf<INT32>())
        return value.ConvertToInt32();
    if (&type == GetStaticMetaTypeOf<UINT32>())
        return value.ConvertToNatural();
    if (&type == GetStaticMetaTypeOf<REAL32>())
        return value.ConvertToReal();
    if (IsTextType(type))
        return value.ConvertToText();
    return nullptr;
}

// The word of a holder of the value's object, null when the holder's target type refuses it.
META_METHOD_WORD HoldObject(const SCRIPT_EXPRESSION_VALUE &value, const META_TYPE &type,
                            SCRIPT_PARAMETER_STORAGE &storage)
{
    META_OBJECT *object = value.GetObject();
    const META_TYPE *target_type =
        type.GetTemplateArgumentCount() > 0 ? type.GetTemplateArgument(0).GetType() : nullptr;
    // A null object passes and gives a null holder, and a holder type without a template argument
    // takes any object. Zero serves as the refusal, since no storage address is null.
    if (object != nullptr && target_type != nullptr && !object->GetMetaType()->IsKindOf(target_type))
        return 0;
    if (type.ItIsReference())
    {
        storage.Reference = object;
        return GetWord(&storage.Reference);
    }
    if (type.ItIsLink())
    {
        storage.Link = object;
        return GetWord(&storage.Link);
    }
    storage.Access.Assign(object);
    return GetWord(&storage.Access);
}

// Forgets the variable of the value and of its items.
void ForgetVariables(SCRIPT_EXPRESSION_VALUE &value)
{
    value.SetVariable(nullptr, nullptr);
    SCRIPT_EXPRESSION_VALUE_ARRAY &items = value.GetItems();
    for (INT32 index = 0; index < items.GetItemCount(); ++index)
        ForgetVariables(items[index]);
}

// Where a method writes its result: straight into the result value for the scalar and text
// types, else into a scratch instance of the result type that is read back after the call.
class RESULT_SLOT
{
public:
    // Prepares the slot for the result type; false when the type has no instance to write to.
    bool Prepare(SCRIPT_EXPRESSION_VALUE &result, const META_QUALIFIED_TYPE &result_type)
    {
        // Starting from Bool false rather than the empty list left by Clear means that a refused
        // result type leaves a plain false behind.
        result.Clear();
        result.SetBool(false);
        META_TYPE *type = result_type.GetType();
        if (type == nullptr)
            return false;
        void *member = ConvertToMember(result, *type);
        if (result_type.ItIsReference() || result_type.ItIsPointer())
        {
            // A reference is handed back as the call's word, a pointer written as one word.
            Word = GetWord(&ScratchWord);
            return true;
        }
        // The method writes directly into the result value. InstanceType stays null, so Finish has
        // nothing to read back.
        if (member != nullptr)
        {
            Word = GetWord(member);
            return true;
        }
        if (type->IsPlaceholder() || type->GetByteCount() <= 0)
            return false;
        InstanceType = type;
        // Rounds the byte count up to whole 64-bit items, which also aligns the instance to them:
        // 12 bytes give (12 + 7) / 8 = 2 items, 16 bytes.
        Buffer.SetItemCount((type->GetByteCount() + INT32(sizeof(UINT64)) - 1) / INT32(sizeof(UINT64)));
        for (INT32 index = 0; index < Buffer.GetItemCount(); ++index)
            Buffer[index] = 0;
        type->Construct(Buffer.GetItemArray());
        Word = GetWord(Buffer.GetItemArray());
        return true;
    }
    // Reads a scratch instance into the result value, then destroys it.
    void Finish(SCRIPT_EXPRESSION_VALUE &result)
    {
        if (InstanceType == nullptr)
            return;
        // The scratch instance is destroyed just below, so the result must not keep designating a
        // variable inside it.
        if (SCRIPT_VARIABLE_EVALUATOR::ReadValue(result, Buffer.GetItemArray(), *InstanceType))
            ForgetVariables(result);
        InstanceType->Destruct(Buffer.GetItemArray());
        // Keeps the destructor from destroying the instance a second time.
        InstanceType = nullptr;
    }
    // Destroys a scratch instance left by a call that was not made.
    ~RESULT_SLOT()
    {
        if (InstanceType != nullptr)
            InstanceType->Destruct(Buffer.GetItemArray());
    }

    META_METHOD_WORD Word = 0;

private:
    META_METHOD_WORD ScratchWord = 0;
    META_TYPE *InstanceType = nullptr;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT64> Buffer;
};
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownFunctionEvaluator, "SCRIPT_FUNCTION_EVALUATOR", "FUNCTION_EVALUATOR",
                         "QOR_KERNEL");

SCRIPT_FUNCTION_EVALUATOR *SCRIPT_FUNCTION_EVALUATOR::GetInstance()
{
    // Once Shutdown has run, the evaluator is not created again and callers get null.
    VALIDATE(Instance != GetDeadInstance());
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        SCRIPT_FUNCTION_EVALUATOR *evaluator = new SCRIPT_FUNCTION_EVALUATOR;
        // This reference belongs to the slot and is given up by Shutdown.
        evaluator->AddReference();
        Instance = evaluator;
    }
    return Instance;
}

void SCRIPT_FUNCTION_EVALUATOR::Shutdown()
{
    SCRIPT_FUNCTION_EVALUATOR *evaluator = Instance;
    // The slot is marked before the release, so a GetInstance call made while the evaluator is
    // being destroyed cannot hand it out. A second Shutdown finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (evaluator != nullptr && evaluator != GetDeadInstance())
        evaluator->Release();
}

bool SCRIPT_FUNCTION_EVALUATOR::FindMethod(META_METHOD_REF &method, void *&object,
                                           const PRIMITIVE_TEXT &class_name,
                                           const PRIMITIVE_TEXT &method_name, INT32 argument_count) const
{
    // Gives the caller a defined object even when the class is unknown; in that case the method
    // reference is emptied too.
    object = nullptr;
    const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(class_name.GetCharacters()));
    if (type == nullptr)
    {
        method.Reset();
        return false;
    }
    return type->FindCallable(META_TEXT(method_name.GetCharacters()), argument_count, method, object);
}

bool SCRIPT_FUNCTION_EVALUATOR::CallMethod(SCRIPT_EXPRESSION_VALUE &result, const META_METHOD &method,
                                           void *object, const SCRIPT_EXPRESSION_VALUE &argument) const
{
    if (!method.ItIsStatic())
    {
        VALIDATE(object != 0);
        if (object == nullptr)
            return false;
    }
    // Conversions below change the items, so they work on a copy. Taking it before the result is
    // cleared also lets the result and the argument be the same value. A single Integer becomes a
    // list of one item, while an empty list suits a method without parameters.
    SCRIPT_EXPRESSION_VALUE argument_list(argument);
    SCRIPT_EXPRESSION_VALUE_ARRAY &items = *argument_list.ConvertToArray();
    const INT32 parameter_count = method.GetParameterCount();
    if (items.GetItemCount() != parameter_count)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "bad parameter count");
        return false;
    }
    RESULT_SLOT result_slot;
    WORD_ARRAY words;
    // A method without a result leaves the result value untouched.
    if (method.HasResult())
    {
        if (!result_slot.Prepare(result, method.GetResult()))
        {
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, "unknown parameter type");
            return false;
        }
        // The order of the words is fixed: result, object, then parameters. An instance method
        // with a result and two parameters gets 4 words, a static one without a result gets 2.
        words.AppendItem(result_slot.Word);
    }
    if (!method.ItIsStatic())
        words.AppendItem(GetWord(object));
    PRIMITIVE_PLAIN_ARRAY_OF_<SCRIPT_PARAMETER_STORAGE> storage_array;
    // Sized once before the loop, because the words keep addresses into these elements and a later
    // resize could move them.
    storage_array.SetItemCount(parameter_count);
    for (INT32 index = 0; index < parameter_count; ++index)
    {
        const META_METHOD_WORD word =
            ConvertParameter(items[index], method.GetParameter(index), storage_array[index]);
        // The method is not called when one parameter fails. The slot's destructor then destroys
        // any scratch instance, and the former content of the result is already gone.
        if (word == 0)
            return false;
        words.AppendItem(word);
    }
    method.Call(words.GetItemArray());
    result_slot.Finish(result);
    return true;
}

META_METHOD_WORD SCRIPT_FUNCTION_EVALUATOR::ConvertParameter(SCRIPT_EXPRESSION_VALUE &value,
                                                             const META_QUALIFIED_TYPE &parameter,
                                                             SCRIPT_PARAMETER_STORAGE &storage)
{
    const META_TYPE *type = parameter.GetType();
    if (type != nullptr)
    {
        // Tested before the general conversion, which would turn the value into a single CHAR.
        if (type == GetStaticMetaTypeOf<CHAR>() && parameter.ItIsPointer())
        {
            // A pointer to characters receives the NUL-terminated characters of the text.
            storage.Word = GetWord(value.ConvertToText()->GetCharacters());
            // Pointers take one more level than values: the word returned is the address of the
            // storage, which holds the address of the characters. Those belong to the value's
            // text, so the value must stay unchanged until the call.
            return GetWord(&storage.Word);
        }
        void *member = ConvertToMember(value, *type);
        if (member != nullptr)
        {
            if (!parameter.ItIsPointer())
                return GetWord(member);
            storage.Word = GetWord(member);
            return GetWord(&storage.Word);
        }
        if (type->ItIsReference() || type->ItIsLink() || type->ItIsAccess())
        {
            // A refused object falls through to the abort below, as does a parameter without a
            // type.
            const META_METHOD_WORD word = HoldObject(value, *type, storage);
            if (word != 0)
                return word;
        }
    }
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "unknown parameter type");
    return 0;
}

bool SCRIPT_FUNCTION_EVALUATOR::CallFunction(SCRIPT_EXPRESSION_VALUE &result,
                                             const PRIMITIVE_TEXT &class_name,
                                             const PRIMITIVE_TEXT &method_name,
                                             const SCRIPT_EXPRESSION_VALUE &argument) const
{
    META_METHOD_REF method;
    void *object;
    // A list counts as its number of items and any other value as one argument, which agrees with
    // the list CallMethod builds from the same argument.
    if (!FindMethod(method, object, class_name, method_name, argument.GetItemCount()))
        return false;
    return CallMethod(result, *method, object, argument);
}

META_DEFINE_CLASS_BUILDER(SCRIPT_FUNCTION_EVALUATOR)

void SCRIPT_FUNCTION_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_FUNCTION_EVALUATOR", sizeof(SCRIPT_FUNCTION_EVALUATOR),
                        META_OBJECT::GetStaticMetaType());
}
