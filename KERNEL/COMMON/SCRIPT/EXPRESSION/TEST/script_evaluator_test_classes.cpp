/*
 * Builds the reflected classes that evaluator tests reach by name, and the plain functions that
 * serve as their methods. Each DefineMetaType gives a type its name, size and ancestors;
 * RegisterMetaMembers then adds fields by offset, static variables by address, and methods. The
 * functions return values that reveal which one ran or what it received, and some leave a trace in
 * the shared Calls text. Tests need BuildScriptTestTypes before looking a class up by name, and
 * Reset before relying on the static variables.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/TEST/script_evaluator_test_classes.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <initializer_list>

namespace
{
// The offset counts from the start of the class that registers the field, so a base part's fields
// are registered with the base part and not again with the class built on it.
void AddField(META_TYPE &type, const char *name, uintptr_t offset, META_TYPE *field_type)
{
    type.AddAttribute(name, offset, field_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// Takes the variable's address instead of an offset, so no instance is needed to reach it.
void AddStaticField(META_TYPE &type, const char *name, void *address, META_TYPE *field_type)
{
    type.AddStaticAttribute(name, address, field_type, META_TEXT(), META_ATTRIBUTE_StaticField);
}

// Registers the function as a method with its result (null for none), its parameters and its
// signature text, which sets the reference and pointer marks.
template <auto FUNCTION>
void AddMethod(META_TYPE &type, const char *name, bool it_is_static, META_TYPE *result_type,
               std::initializer_list<META_TYPE *> parameter_types, const char *signature)
{
    META_METHOD *method = it_is_static ? type.AddStaticMethod(name, META_TEXT(), false)
                                       : type.AddMethod(name, META_TEXT(), false);
    SetMethodFunction<FUNCTION>(*method);
    if (result_type != nullptr)
        method->SetResult(META_QUALIFIED_TYPE(result_type, false, false, false));
    for (META_TYPE *parameter_type : parameter_types)
        method->AddParameter(META_QUALIFIED_TYPE(parameter_type, false, false, false));
    // Comes last because the marks it sets belong to the result and parameters added above. The
    // text names the result first, then the parameters: "INT32,INT32,INT32" for Add is one result
    // and two parameters.
    method->SetSignatureText(signature);
}

META_TYPE *Int32Type()
{
    return GetStaticMetaTypeOf<INT32>();
}

// Leaves "Add;" in Calls on each run, so a test can tell whether and how often a script really
// made the call; the operands are not recorded.
INT32 Add(INT32 left, INT32 right)
{
    TEST_SCRIPT_GLOBALS::Calls += "Add;";
    return left + right;
}
REAL32 Half(REAL32 value)
{
    return value / 2.0f;
}
PRIMITIVE_TEXT Join(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right)
{
    return PRIMITIVE_TEXT::AddText(left, right);
}
// Returns its parameter count, as TwoParameters does, so the result of a call to the overloaded
// "F" tells which of the two ran.
INT32 OneParameter(INT32)
{
    return 1;
}
INT32 TwoParameters(INT32, INT32)
{
    return 2;
}
// Returns the argument unchanged, like TakeNatural below, so the result shows what the conversion
// to the parameter type made of the script's value.
INT32 TakeInteger(INT32 value)
{
    return value;
}
UINT32 TakeNatural(UINT32 value)
{
    return value;
}
bool Negate(bool value)
{
    return !value;
}
// Appends the text and a semicolon: "a" then "b" leaves "a;b;", which keeps the order of calls
// visible. The characters must not be null, as a std::string is built from them.
void Note(const CHAR *characters)
{
    TEST_SCRIPT_GLOBALS::Calls += std::string(characters) + ";";
}
// Three different components, so that a mixed-up order shows in the result.
TEST_SCRIPT_VECTOR MakeVector()
{
    return TEST_SCRIPT_VECTOR{1.0f, 2.0f, 3.0f};
}
// Gives -1 for a null reference, which tells it from an object whose Level is still 0. The cast is
// unchecked, so the object must be a TEST_SCRIPT_GLOBALS or derive from it.
INT32 GetObjectLevel(const META_OBJECT_REF &object)
{
    return object.IsNull() ? -1 : static_cast<TEST_SCRIPT_GLOBALS *>(object.Get())->Level;
}
} // namespace

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_VECTOR)

void TEST_SCRIPT_VECTOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_VECTOR", sizeof(TEST_SCRIPT_VECTOR), nullptr);
    // Of the classes defined here, only the vector carries this mark.
    type.SetItIsSimple(true);
}

void TEST_SCRIPT_VECTOR::RegisterMetaMembers(META_TYPE &type)
{
    AddField(type, "X", offsetof(TEST_SCRIPT_VECTOR, X), GetStaticMetaTypeOf<REAL32>());
    AddField(type, "Y", offsetof(TEST_SCRIPT_VECTOR, Y), GetStaticMetaTypeOf<REAL32>());
    AddField(type, "Z", offsetof(TEST_SCRIPT_VECTOR, Z), GetStaticMetaTypeOf<REAL32>());
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_HEADER)

void TEST_SCRIPT_HEADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_HEADER", sizeof(TEST_SCRIPT_HEADER), nullptr);
}

void TEST_SCRIPT_HEADER::RegisterMetaMembers(META_TYPE &type)
{
    AddField(type, "Tag", offsetof(TEST_SCRIPT_HEADER, Tag), Int32Type());
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_PLACE)

void TEST_SCRIPT_PLACE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_PLACE", sizeof(TEST_SCRIPT_PLACE), nullptr);
}

void TEST_SCRIPT_PLACE::RegisterMetaMembers(META_TYPE &type)
{
    AddField(type, "Weight", offsetof(TEST_SCRIPT_PLACE, Weight), GetStaticMetaTypeOf<REAL32>());
    AddField(type, "Position", offsetof(TEST_SCRIPT_PLACE, Position),
             TEST_SCRIPT_VECTOR::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_MOVER)

void TEST_SCRIPT_MOVER::DefineMetaType(META_TYPE &type)
{
    // No ancestor is passed here because the mover has two, each added below with its own offset.
    DefineClassMetaType(type, "TEST_SCRIPT_MOVER", sizeof(TEST_SCRIPT_MOVER), nullptr);
    TEST_SCRIPT_MOVER mover;
    // Casting to the second base moves the pointer to that part, and the difference in bytes is
    // its offset. With a header of one four-byte Tag this gives 4, so Position.Y of a mover lies
    // at 4 + 4 + 4 = 12: the place part, Position within it, then Y within the vector.
    const INT32 place_offset = INT32(reinterpret_cast<UINT8 *>(static_cast<TEST_SCRIPT_PLACE *>(&mover)) -
                                     reinterpret_cast<UINT8 *>(&mover));
    type.AddAncestor(0, TEST_SCRIPT_HEADER::GetStaticMetaType());
    type.AddAncestor(place_offset, TEST_SCRIPT_PLACE::GetStaticMetaType());
}

void TEST_SCRIPT_MOVER::RegisterMetaMembers(META_TYPE &type)
{
    // With data in several classes of its hierarchy the mover is not standard-layout, and the
    // language does not guarantee offsetof for such a class.
    AddField(type, "Speed", META_FIELD_OFFSET(TEST_SCRIPT_MOVER, Speed), GetStaticMetaTypeOf<REAL32>());
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_RECORD)

void TEST_SCRIPT_RECORD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_RECORD", sizeof(TEST_SCRIPT_RECORD), nullptr);
}

void TEST_SCRIPT_RECORD::RegisterMetaMembers(META_TYPE &type)
{
    // The integer fields cover signed and unsigned forms of 8, 16 and 32 bits, so a store of the
    // wrong width can spill into a neighbouring field and be noticed.
    AddField(type, "Letter", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Letter), GetStaticMetaTypeOf<CHAR>());
    AddField(type, "Small", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Small), GetStaticMetaTypeOf<UINT8>());
    AddField(type, "Medium", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Medium), GetStaticMetaTypeOf<UINT16>());
    AddField(type, "Large", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Large), GetStaticMetaTypeOf<UINT32>());
    AddField(type, "Flag", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Flag), GetStaticMetaTypeOf<bool>());
    AddField(type, "Tiny", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Tiny), GetStaticMetaTypeOf<INT8>());
    AddField(type, "Short", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Short), GetStaticMetaTypeOf<INT16>());
    AddField(type, "Count", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Count), Int32Type());
    AddField(type, "Speed", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Speed), GetStaticMetaTypeOf<REAL32>());
    AddField(type, "Label", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Label),
             PRIMITIVE_TEXT::GetStaticMetaType());
    AddField(type, "Name", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Name), PRIMITIVE_NAME::GetStaticMetaType());
    AddField(type, "Position", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Position),
             TEST_SCRIPT_VECTOR::GetStaticMetaType());
    AddField(type, "Anything", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Anything),
             META_OBJECT_REF::GetStaticMetaType());
    // Registered with the type of the counted reference itself, not with that of the class it
    // refers to.
    AddField(type, "Globals", META_FIELD_OFFSET(TEST_SCRIPT_RECORD, Globals),
             GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS>>());
}

// Static storage starts the plain numbers at zero; the values that tests work with, such as a
// Count of 4, come from Reset.
REAL32 TEST_SCRIPT_GLOBALS::Speed;
INT32 TEST_SCRIPT_GLOBALS::Count;
INT32 TEST_SCRIPT_GLOBALS::DisplayWidth;
CHAR TEST_SCRIPT_GLOBALS::Letter;
PRIMITIVE_TEXT TEST_SCRIPT_GLOBALS::Label;
TEST_SCRIPT_VECTOR TEST_SCRIPT_GLOBALS::Main;
TEST_SCRIPT_MOVER TEST_SCRIPT_GLOBALS::Mover;
PRIMITIVE_ARRAY_OF_<INT32> TEST_SCRIPT_GLOBALS::Numbers;
std::string TEST_SCRIPT_GLOBALS::Calls;

// Static variables outlive a test, so without this call a value stored by one test would reach the
// next. Level is left alone, as it belongs to each instance.
void TEST_SCRIPT_GLOBALS::Reset()
{
    Speed = 1.5f;
    Count = 4;
    DisplayWidth = 640;
    Letter = 'a';
    Label = "label";
    Main = TEST_SCRIPT_VECTOR{7.0f, 8.0f, 9.0f};
    // Assigning a fresh mover also puts the fields of both base parts back to zero.
    Mover = TEST_SCRIPT_MOVER();
    Numbers.SetItemCount(0);
    Calls.clear();
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_GLOBALS)

void TEST_SCRIPT_GLOBALS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_GLOBALS", sizeof(TEST_SCRIPT_GLOBALS),
                        META_OBJECT::GetStaticMetaType());
}

void TEST_SCRIPT_GLOBALS::RegisterMetaMembers(META_TYPE &type)
{
    // The one field that needs an instance; the variables after it are shared and registered by
    // address.
    AddField(type, "Level", META_FIELD_OFFSET(TEST_SCRIPT_GLOBALS, Level), Int32Type());
    AddStaticField(type, "Speed", &Speed, GetStaticMetaTypeOf<REAL32>());
    AddStaticField(type, "Count", &Count, Int32Type());
    AddStaticField(type, "DisplayWidth", &DisplayWidth, Int32Type());
    AddStaticField(type, "Letter", &Letter, GetStaticMetaTypeOf<CHAR>());
    AddStaticField(type, "Label", &Label, PRIMITIVE_TEXT::GetStaticMetaType());
    AddStaticField(type, "Main", &Main, TEST_SCRIPT_VECTOR::GetStaticMetaType());
    AddStaticField(type, "Mover", &Mover, TEST_SCRIPT_MOVER::GetStaticMetaType());
    AddStaticField(type, "Numbers", &Numbers, GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<INT32>>());

    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    META_TYPE *text_type = PRIMITIVE_TEXT::GetStaticMetaType();
    AddMethod<&Add>(type, "Add", true, Int32Type(), {Int32Type(), Int32Type()}, "INT32,INT32,INT32");
    AddMethod<&Half>(type, "Half", true, real_type, {real_type}, "REAL32,REAL32");
    AddMethod<&Join>(type, "Join", true, text_type, {text_type, text_type},
                     "PRIMITIVE_TEXT,const PRIMITIVE_TEXT &,const PRIMITIVE_TEXT &");
    // Two methods share the name "F" and differ in parameter count, while "G" has the
    // two-parameter form alone, so a call of "G" with one argument fits no method.
    AddMethod<&OneParameter>(type, "F", true, Int32Type(), {Int32Type()}, "INT32,INT32");
    AddMethod<&TwoParameters>(type, "F", true, Int32Type(), {Int32Type(), Int32Type()}, "INT32,INT32,INT32");
    AddMethod<&TwoParameters>(type, "G", true, Int32Type(), {Int32Type(), Int32Type()}, "INT32,INT32,INT32");
    AddMethod<&TakeInteger>(type, "TakeInteger", true, Int32Type(), {Int32Type()}, "INT32,INT32");
    AddMethod<&TakeNatural>(type, "TakeNatural", true, GetStaticMetaTypeOf<UINT32>(),
                            {GetStaticMetaTypeOf<UINT32>()}, "UINT32,UINT32");
    AddMethod<&Negate>(type, "Negate", true, GetStaticMetaTypeOf<bool>(), {GetStaticMetaTypeOf<bool>()},
                       "bool,bool");
    // There is no result, so the signature text begins with the parameter. The parameter is given
    // as plain CHAR, and the text supplies its pointer mark.
    AddMethod<&Note>(type, "Note", true, nullptr, {GetStaticMetaTypeOf<CHAR>()}, "const CHAR *");
    AddMethod<&MakeVector>(type, "MakeVector", true, TEST_SCRIPT_VECTOR::GetStaticMetaType(), {},
                           "TEST_SCRIPT_VECTOR");
    AddMethod<&GetObjectLevel>(type, "GetObjectLevel", true, Int32Type(),
                               {META_OBJECT_REF::GetStaticMetaType()}, "INT32,const META_OBJECT_REF &");
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_DERIVED)

void TEST_SCRIPT_DERIVED::DefineMetaType(META_TYPE &type)
{
    // Names the globals class as ancestor, which is this type's one link to Speed, Count and the
    // other static members.
    DefineClassMetaType(type, "TEST_SCRIPT_DERIVED", sizeof(TEST_SCRIPT_DERIVED),
                        TEST_SCRIPT_GLOBALS::GetStaticMetaType());
}

namespace
{
// Passes the address as a number. GetInstance makes the object on the first call, so the result is
// not 0, unlike that of GetNoAddress.
UINT64 GetSingletonAddress()
{
    return reinterpret_cast<uintptr_t>(&TEST_SCRIPT_SINGLETON::GetInstance());
}
// Returns 1 where InstanceWhich returns 2, so a script's result shows whether the static or the
// ordinary "Which" was called.
INT32 StaticWhich()
{
    return 1;
}
INT32 InstanceWhich(void *)
{
    return 2;
}
// The pointer arrives untyped and is cast without a check, so it must be the address of a live
// TEST_SCRIPT_SINGLETON; for the singleton the result is 7 unless Level was changed.
INT32 GetLevel(void *instance)
{
    return static_cast<TEST_SCRIPT_SINGLETON *>(instance)->Level;
}
UINT64 GetNoAddress()
{
    return 0;
}
} // namespace

TEST_SCRIPT_SINGLETON &TEST_SCRIPT_SINGLETON::GetInstance()
{
    // Built on the first call and kept at the same address until the program ends, so a published
    // address stays valid between calls.
    static TEST_SCRIPT_SINGLETON instance;
    return instance;
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_SINGLETON)

void TEST_SCRIPT_SINGLETON::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_SINGLETON", sizeof(TEST_SCRIPT_SINGLETON),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
// The instance methods "Which" and "Level" of a singleton class, called with the instance.
void AddInstanceMethods(META_TYPE &type)
{
    META_METHOD *method = type.AddMethod("Which", META_TEXT(), false);
    // The function is stored as a bare address that carries no type, so the caller object set next
    // has to match it: an INT32 result and the instance as argument.
    method->SetFunction(reinterpret_cast<const void *>(&InstanceWhich));
    method->SetCaller(new META_FUNCTION_CALLER_OF_<INT32, true>());
    method->SetResult(META_QUALIFIED_TYPE(Int32Type(), false, false, false));
    method = type.AddMethod("Level", META_TEXT(), false);
    method->SetFunction(reinterpret_cast<const void *>(&GetLevel));
    method->SetCaller(new META_FUNCTION_CALLER_OF_<INT32, true>());
    method->SetResult(META_QUALIFIED_TYPE(Int32Type(), false, false, false));
}
} // namespace

void TEST_SCRIPT_SINGLETON::RegisterMetaMembers(META_TYPE &type)
{
    // Static, so that it can be called while no instance is known yet; its result is what the
    // ordinary methods need.
    AddMethod<&GetSingletonAddress>(type, "GetInstanceAddress", true, GetStaticMetaTypeOf<UINT64>(), {},
                                    "UINT64");
    // Shares its name with the ordinary method that AddInstanceMethods adds afterwards, so both
    // kinds are found under "Which".
    AddMethod<&StaticWhich>(type, "Which", true, Int32Type(), {}, "INT32");
    AddInstanceMethods(type);
}

META_DEFINE_CLASS_BUILDER(TEST_SCRIPT_ORPHAN)

void TEST_SCRIPT_ORPHAN::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SCRIPT_ORPHAN", sizeof(TEST_SCRIPT_ORPHAN),
                        META_OBJECT::GetStaticMetaType());
}

void TEST_SCRIPT_ORPHAN::RegisterMetaMembers(META_TYPE &type)
{
    // Publishes 0 under the same method name as the singleton, giving tests a class whose ordinary
    // methods have no instance to run on. Level reads through its instance, so it must not be
    // called with this address.
    AddMethod<&GetNoAddress>(type, "GetInstanceAddress", true, GetStaticMetaTypeOf<UINT64>(), {}, "UINT64");
    AddInstanceMethods(type);
}

// Asking for a type builds it on first use. The header and place types need no line here, because
// defining the mover asks for both as its ancestors.
void BuildScriptTestTypes()
{
    TEST_SCRIPT_VECTOR::GetStaticMetaType();
    TEST_SCRIPT_MOVER::GetStaticMetaType();
    TEST_SCRIPT_RECORD::GetStaticMetaType();
    TEST_SCRIPT_GLOBALS::GetStaticMetaType();
    TEST_SCRIPT_DERIVED::GetStaticMetaType();
    TEST_SCRIPT_SINGLETON::GetStaticMetaType();
    TEST_SCRIPT_ORPHAN::GetStaticMetaType();
}
