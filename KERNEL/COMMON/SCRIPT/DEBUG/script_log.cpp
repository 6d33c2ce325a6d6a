/*
 * Sends text from scripts and from C++ to the debug log through LogText. The line forms first
 * build a new text, so that the newline goes out in the same call as the characters. Scripts reach
 * the methods by name through the static methods registered at the end. A C++ call of WriteV
 * formats its arguments, while the same name in a script runs WriteFormat, which receives the
 * format alone.
 */
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_log.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

SCRIPT_LOG::SCRIPT_LOG()
{
    CheckFirstConstruction(this);
}

void SCRIPT_LOG::Write(const PRIMITIVE_TEXT &text)
{
    LogText(text.GetCharacters());
}

void SCRIPT_LOG::WriteLine(const PRIMITIVE_TEXT &text)
{
    LogText(PRIMITIVE_TEXT::AddCharactersAfter(text, "\n").GetCharacters());
}

void SCRIPT_LOG::Write(const CHAR *characters)
{
    LogText(characters != nullptr ? characters : "");
}

void SCRIPT_LOG::WriteLine(const CHAR *characters)
{
    LogText(PRIMITIVE_TEXT::AddCharacters(characters != nullptr ? characters : "", "\n").GetCharacters());
}

void SCRIPT_LOG::WriteV(const CHAR *format, ...)
{
    CHAR buffer[FORMAT_BUFFER_CHARACTER_COUNT];
    va_list arguments;
    va_start(arguments, format);
    const int count = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    // The count is the full length before cutting, so a cut result is still logged; an empty
    // result (0) or a formatting error (negative) writes nothing.
    if (count > 0)
        LogText(buffer);
}

void SCRIPT_LOG::WriteFormat(const CHAR *format)
{
    PRIMITIVE_TEXT text;
    for (const CHAR *character = format != nullptr ? format : ""; *character != 0; ++character)
    {
        // With "[%d%s]" the brackets are copied, while each % steps onto its letter and the loop
        // then steps past it, leaving "[]". With "%-5.2f" the inner loop first passes over "-5.2".
        if (*character != '%')
            text.AppendCharacter(*character);
        else if (character[1] == '%')
            text.AppendCharacter(*++character);
        else
        {
            // A directive without its argument: flags, width, precision and length up to the
            // conversion letter print nothing.
            while (character[1] != 0 && std::strchr("-+ #0123456789.*hlLqjzt", character[1]) != nullptr)
                ++character;
            // When the format ends inside a directive, as in "50%", the position stays put so that
            // the loop's own step lands on the terminator and not beyond it.
            if (character[1] != 0)
                ++character;
        }
    }
    // Keeps the limit of WriteV, whose buffer gives up one character to the terminator.
    if (text.GetCharacterCount() >= FORMAT_BUFFER_CHARACTER_COUNT)
        text.SetItemCount(FORMAT_BUFFER_CHARACTER_COUNT - 1);
    if (!text.IsEmpty())
        LogText(text.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(SCRIPT_LOG)

void SCRIPT_LOG::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_LOG", sizeof(SCRIPT_LOG), nullptr);
    type.SetItIsObject(true);
}

namespace
{
// Adds a static method of one parameter without result.
template <auto FUNCTION>
void AddLogMethod(META_TYPE &type, const char *name, META_TYPE *parameter_type, bool it_is_pointer,
                  const char *signature)
{
    META_METHOD *method = type.AddStaticMethod(name, META_TEXT(), false);
    SetMethodFunction<FUNCTION>(*method);
    method->AddParameter(META_QUALIFIED_TYPE(parameter_type, !it_is_pointer, it_is_pointer, true));
    method->SetSignatureText(signature);
}
} // namespace

void SCRIPT_LOG::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *text_type = PRIMITIVE_TEXT::GetStaticMetaType();
    META_TYPE *character_type = GetStaticMetaTypeOf<CHAR>();
    // The casts pick one overload each, as the bare name of an overloaded method is ambiguous as a
    // template argument.
    AddLogMethod<static_cast<void (*)(const PRIMITIVE_TEXT &)>(&SCRIPT_LOG::Write)>(
        type, "Write", text_type, false, "const PRIMITIVE_TEXT &");
    AddLogMethod<static_cast<void (*)(const PRIMITIVE_TEXT &)>(&SCRIPT_LOG::WriteLine)>(
        type, "WriteLine", text_type, false, "const PRIMITIVE_TEXT &");
    AddLogMethod<static_cast<void (*)(const CHAR *)>(&SCRIPT_LOG::Write)>(type, "Write", character_type, true,
                                                                          "const CHAR *");
    AddLogMethod<static_cast<void (*)(const CHAR *)>(&SCRIPT_LOG::WriteLine)>(
        type, "WriteLine", character_type, true, "const CHAR *");
    AddLogMethod<&SCRIPT_LOG::WriteFormat>(type, "WriteV", character_type, true, "const CHAR *");
    // The mark goes to the method added last, so WriteV must stay the final registration.
    type.GetStaticMethod(type.GetStaticMethodCount() - 1)->SetItIsVariadic(true);
}
