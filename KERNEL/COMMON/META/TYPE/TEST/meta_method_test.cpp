/*
 * Checks how methods are registered in a type, found by name and parameter count, and called
 * through arrays of argument words. A singleton class registers its attribute and methods by hand
 * in RegisterMetaMembers, and the tests fetch its type, look methods up and compare the effect of
 * each call with the members of the singleton. That singleton is shared by the tests, so a test
 * sets or clears the members it reads. The last test builds two bare types instead, to follow
 * virtual methods from an ancestor to a derived type.
 */
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <gtest/gtest.h>

#include <string>

// A singleton that offers its attributes and methods through "GetInstanceAddress".
class TEST_OUTPUT : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static TEST_OUTPUT &GetInstance()
    {
        static TEST_OUTPUT instance;
        return instance;
    }
    // Registered under this very name, the method lets the type reach the singleton without being
    // handed an object: FindStaticValue and FindCallable depend on it.
    static UINT64 GetInstanceAddress() { return reinterpret_cast<uintptr_t>(&GetInstance()); }
    static void WriteText(const PRIMITIVE_TEXT &text) { GetInstance().Written += text.GetCharacters(); }
    static void WriteCharacters(const CHAR *characters) { GetInstance().Written += characters; }
    void SetUsesFlattening(const bool it_uses) { UsesFlattening = it_uses; }
    void Mount(const PRIMITIVE_TEXT &first, const bool it_is_enabled, const PRIMITIVE_TEXT &second)
    {
        Written += std::string(first.GetCharacters()) + (it_is_enabled ? "+" : "-") + second.GetCharacters();
    }
    INT32 GetLevel() const { return Level; }

    // The order matters for static methods, as a test fetches one by index: 0 is
    // GetInstanceAddress, 1 the Write that takes a text and 2 the Write that takes characters.
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Level", META_FIELD_OFFSET(TEST_OUTPUT, Level), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        META_METHOD *method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
        SetMethodFunction<&TEST_OUTPUT::GetInstanceAddress>(*method);
        method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
        method->SetSignatureText("UINT64");
        // With true as the last argument the prefix made of the type name and an underscore is
        // dropped, so this method is stored as "Write", the same name as the next one.
        method = type.AddStaticMethod("TEST_OUTPUT_Write", META_TEXT(), true);
        SetMethodFunction<&TEST_OUTPUT::WriteText>(*method);
        // The three flags are reference, pointer and constant, in that order. Constant is false
        // here although the parameter is const; the signature text on the next line supplies it,
        // as the registration test checks.
        method->AddParameter(META_QUALIFIED_TYPE(PRIMITIVE_TEXT::GetStaticMetaType(), true, false, false));
        method->SetSignatureText("const PRIMITIVE_TEXT &");
        method = type.AddStaticMethod("Write", META_TEXT(), true);
        SetMethodFunction<&TEST_OUTPUT::WriteCharacters>(*method);
        // A pointer parameter is registered as the pointed-to type with the pointer flag set.
        method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<CHAR>(), false, true, false));
        method->SetSignatureText("const CHAR *");
        method = type.AddMethod("SetUsesFlattening", META_TEXT(), false);
        SetMethodFunction<&TEST_OUTPUT::SetUsesFlattening>(*method);
        method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<bool>(), false, false, false));
        method->SetSignatureText("const bool");
        // Mixes parameters taken by reference with one taken by value, so a call shows that the
        // words are matched to parameters of both kinds in order.
        method = type.AddMethod("Mount", META_TEXT(), false);
        SetMethodFunction<&TEST_OUTPUT::Mount>(*method);
        method->AddParameter(META_QUALIFIED_TYPE(PRIMITIVE_TEXT::GetStaticMetaType(), true, false, false));
        method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<bool>(), false, false, false));
        method->AddParameter(META_QUALIFIED_TYPE(PRIMITIVE_TEXT::GetStaticMetaType(), true, false, false));
        method->SetSignatureText("const PRIMITIVE_TEXT &,const bool,const PRIMITIVE_TEXT &");
        method = type.AddMethod("GetLevel", META_TEXT(), false);
        SetMethodFunction<&TEST_OUTPUT::GetLevel>(*method);
        method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<INT32>(), false, false, false));
        method->SetSignatureText("INT32");
    }

    INT32 Level = 0;
    bool UsesFlattening = false;
    std::string Written;
};
META_DEFINE_CLASS_BUILDER(TEST_OUTPUT)
void TEST_OUTPUT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_OUTPUT", sizeof(TEST_OUTPUT), META_OBJECT::GetStaticMetaType());
}

TEST(MetaMethod, RegistrationStripsPrefixAndParsesSignatures)
{
    META_TYPE *type = TEST_OUTPUT::GetStaticMetaType();
    ASSERT_TRUE(type->HasStaticMethodNamed("Write"));
    META_METHOD_REF method;
    // Both methods named Write take one parameter, so name and count do not tell them apart; the
    // one registered first wins.
    ASSERT_TRUE(type->FindStaticMethod(META_TEXT("Write"), 1, method));
    EXPECT_EQ(method->GetFunction(), reinterpret_cast<const void *>(&TEST_OUTPUT::WriteText))
        << "the first Write registered";
    EXPECT_TRUE(method->GetParameter(0).ItIsConstant());
    EXPECT_TRUE(method->GetParameter(0).ItIsReference());
    // A failed search also clears the output reference, which still held the method found above.
    EXPECT_FALSE(type->FindStaticMethod(META_TEXT("Write"), 2, method));
    EXPECT_TRUE(method.IsNull());

    // Shows when a prefix is dropped: "PERSISTENT_Open" becomes "Open", "PERSISTENTOpen" stays
    // whole because the underscore is missing, and with false as the last argument nothing is
    // removed.
    META_TYPE scratch;
    scratch.SetName(META_TEXT("PERSISTENT"));
    EXPECT_STREQ(scratch.AddStaticMethod("PERSISTENT_Open", META_TEXT(), true)->GetName().GetCharacters(),
                 "Open");
    EXPECT_STREQ(scratch.AddStaticMethod("PERSISTENTOpen", META_TEXT(), true)->GetName().GetCharacters(),
                 "PERSISTENTOpen");
    EXPECT_STREQ(scratch.AddStaticMethod("PERSISTENT_Open", META_TEXT(), false)->GetName().GetCharacters(),
                 "PERSISTENT_Open");
}

TEST(MetaMethod, CallersReadTheArgumentWords)
{
    TEST_OUTPUT &output = TEST_OUTPUT::GetInstance();
    // The singleton keeps its text between tests, so it must be emptied before the comparison
    // below.
    output.Written.clear();
    META_TYPE *type = TEST_OUTPUT::GetStaticMetaType();
    META_METHOD_REF method;

    PRIMITIVE_TEXT text("text;");
    ASSERT_TRUE(type->FindStaticMethod(META_TEXT("Write"), 1, method));
    // Each word is the address of an argument. For a parameter taken by reference that is the
    // address of the object itself.
    const META_METHOD_WORD text_words[] = {reinterpret_cast<META_METHOD_WORD>(&text)};
    method->Call(text_words);
    const CHAR *characters = "chars;";
    // For a pointer parameter the word is the address of the pointer variable, hence &characters;
    // the caller reads the pointer through it.
    const META_METHOD_WORD character_words[] = {reinterpret_cast<META_METHOD_WORD>(&characters)};
    // Fetched by index because a search for "Write" with one parameter would return the text
    // version again.
    type->GetStaticMethod(2)->Call(character_words);
    EXPECT_EQ(output.Written, "text;chars;");

    bool it_uses = true;
    // For an instance method the first word is the object, followed by the addresses of the
    // parameters.
    const META_METHOD_WORD bool_words[] = {reinterpret_cast<META_METHOD_WORD>(&output),
                                           reinterpret_cast<META_METHOD_WORD>(&it_uses)};
    type->GetMethodByName("SetUsesFlattening")->Call(bool_words);
    EXPECT_TRUE(output.UsesFlattening);

    PRIMITIVE_TEXT first("a"), second("b");
    bool it_is_enabled = false;
    const META_METHOD_WORD mount_words[] = {
        reinterpret_cast<META_METHOD_WORD>(&output), reinterpret_cast<META_METHOD_WORD>(&first),
        reinterpret_cast<META_METHOD_WORD>(&it_is_enabled), reinterpret_cast<META_METHOD_WORD>(&second)};
    output.Written.clear();
    type->GetMethodByName("Mount")->Call(mount_words);
    // The "-" shows that the false in the middle arrived as false, and the letters that the two
    // texts were not swapped.
    EXPECT_EQ(output.Written, "a-b");

    output.Level = 5;
    INT32 level = 0;
    // A method with a result takes one more word in front: the address that receives the result.
    // Call also returns the value, so 5 is checked in both places.
    const META_METHOD_WORD level_words[] = {reinterpret_cast<META_METHOD_WORD>(&level),
                                            reinterpret_cast<META_METHOD_WORD>(&output)};
    EXPECT_EQ(type->GetMethodByName("GetLevel")->Call(level_words), 5u);
    EXPECT_EQ(level, 5) << "[result][instance][parameters]";
}

TEST(MetaMethod, SingletonValuesAndCallables)
{
    META_TYPE *type = TEST_OUTPUT::GetStaticMetaType();
    EXPECT_TRUE(type->HasInstanceAddress());
    TEST_OUTPUT::GetInstance().Level = 11;
    void *address = nullptr;
    META_TYPE *value_type = nullptr;
    // Level is an ordinary attribute, not a static one. The type finds its address by adding the
    // registered offset to the singleton's address.
    ASSERT_TRUE(type->FindStaticValue(META_TEXT("Level"), address, value_type));
    EXPECT_EQ(address, &TEST_OUTPUT::GetInstance().Level);
    EXPECT_EQ(value_type, GetStaticMetaTypeOf<INT32>());
    // A failed search resets the address, which still pointed to Level.
    EXPECT_FALSE(type->FindStaticValue(META_TEXT("Missing"), address, value_type));
    EXPECT_EQ(address, nullptr);

    META_METHOD_REF method;
    // A non-null start value proves that FindCallable itself writes null for a static method. It
    // is never dereferenced.
    void *instance = reinterpret_cast<void *>(1);
    ASSERT_TRUE(type->FindCallable(META_TEXT("Write"), 1, method, instance));
    EXPECT_EQ(instance, nullptr);
    // An instance method comes back together with the singleton, ready to be the first argument
    // word.
    ASSERT_TRUE(type->FindCallable(META_TEXT("SetUsesFlattening"), 1, method, instance));
    EXPECT_EQ(instance, &TEST_OUTPUT::GetInstance());
    EXPECT_FALSE(type->FindCallable(META_TEXT("SetUsesFlattening"), 2, method, instance));

    META_TEXT name;
    // Goes from the name to the function address and back again to the name.
    EXPECT_TRUE(type->FindMethodName(type->FindMethodFunction(META_TEXT("Mount")), name));
    EXPECT_STREQ(name.GetCharacters(), "Mount");
}

TEST(MetaMethod, VirtualMethodsKeepTheAncestorSlot)
{
    META_TYPE base, derived;
    base.SetName(META_TEXT("BASE"));
    derived.SetName(META_TEXT("DERIVED"));
    derived.AddAncestor(0, &base);
    // Virtual methods take slots in the order of registration: Update gets 0 and Render 1, while
    // Plain is not virtual and takes none.
    base.AddMethod("Update", META_TEXT(), true);
    base.AddMethod("Render", META_TEXT(), true);
    base.AddMethod("Plain", META_TEXT(), false);
    // The same name as in the ancestor takes over slot 0 and adds no slot. Extra is new and goes
    // behind the inherited ones, at 2.
    META_METHOD *override_method = derived.AddMethod("Update", META_TEXT(), true);
    derived.AddMethod("Extra", META_TEXT(), true);
    META_METHOD_ARRAY method_array;
    derived.CollectVirtualMethods(method_array, false);
    ASSERT_EQ(method_array.GetItemCount(), 3);
    EXPECT_EQ(method_array[0].Get(), override_method);
    EXPECT_STREQ(method_array[1]->GetName().GetCharacters(), "Render");
    EXPECT_STREQ(method_array[2]->GetName().GetCharacters(), "Extra");
    EXPECT_EQ(derived.GetVirtualMethodCount(), 3);
    EXPECT_TRUE(derived.HasVirtualMethods());
    // With null instead of a method, the type that was asked is the answer.
    EXPECT_EQ(derived.FindDeclaringType(nullptr), &derived);
    // The check compares nothing it could find different: it logs how many virtual methods the
    // object type registers.
    TEST_DIAGNOSTICS diagnostics;
    // Passing the same type twice leaves no difference to find, so only the log line appears. It
    // counts Update, Render and Extra.
    META_TYPE::CheckVirtualMethodTable(&derived, &derived);
    EXPECT_NE(
        diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find(" DERIVED : 3 virtual methods registered\n"),
        std::string::npos);
    EXPECT_TRUE(derived.IsObject()) << "a virtual method makes an object type";
}
