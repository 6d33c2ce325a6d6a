/*
 * Produces the text of a label by copying its dictionary translation and substituting the
 * arguments one after another. Translate builds a marker from each argument's name, gets the value
 * from the virtual FormatArgument and replaces the marker throughout the result.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_translator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cstdio>

FOREIGN_TRANSLATOR::FOREIGN_TRANSLATOR() : Dictionary(new FOREIGN_DICTIONARY)
{
}

FOREIGN_TRANSLATOR::FOREIGN_TRANSLATOR(FOREIGN_DICTIONARY *dictionary) : Dictionary(dictionary)
{
}

void FOREIGN_TRANSLATOR::Translate(FOREIGN_TEXT &result, const PRIMITIVE_NAME &label,
                                   const FOREIGN_ARGUMENT_ARRAY &argument_array) const
{
    result.CopyFrom(GetTranslation(label));
    FOREIGN_TEXT marker;
    FOREIGN_TEXT value;
    for (INT32 argument_index = 0; argument_index < argument_array.GetItemCount(); ++argument_index)
    {
        const FOREIGN_ARGUMENT &argument = argument_array[argument_index];
        marker.SetFromText(argument.GetName());
        // Opens a one-unit gap before the name, so "count" becomes "{count}" once both braces are
        // written.
        marker.ResizeRange(0, 0, 1);
        *marker.GetItemAddress(0) = '{';
        marker.AppendCharacter('}');
        FormatArgument(value, argument);
        // Arguments work on the result so far: a value containing "{b}" is itself filled in if b
        // comes later in the array.
        result.ReplaceText(marker, value);
    }
}

void FOREIGN_TRANSLATOR::FormatArgument(FOREIGN_TEXT &result, const FOREIGN_ARGUMENT &argument) const
{
    switch (argument.GetKind())
    {
    case FOREIGN_ARGUMENT_KIND_Integer:
    {
        // The longest value, "-2147483648", takes 11 characters and a terminator.
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", argument.GetInteger());
        result.SetFromText(PRIMITIVE_TEXT(digits));
        break;
    }
    case FOREIGN_ARGUMENT_KIND_Text:
        result.CopyFrom(argument.GetText());
        break;
    default:
        result.SetItemCount(0);
        break;
    }
}

const FOREIGN_TEXT &FOREIGN_TRANSLATOR::GetTranslation(const PRIMITIVE_NAME &label) const
{
    return Dictionary->GetTranslation(label);
}

void FOREIGN_TRANSLATOR::ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text)
{
    Dictionary->ReplaceTranslation(label, text);
}

META_DEFINE_NAMED_CLASS(FOREIGN_TRANSLATOR, "FOREIGN_TRANSLATOR")
