/*
 * Describes arrays of math values to the meta system and folds an item's multi-line text into one
 * line. MATH_ARRAY_TYPE_OF_ has the item type write to a temporary text, which is folded here and
 * appended to the array's text.
 */
#include "KERNEL/COMMON/MATH/math_array_type_of_.h"

void DefineMathArrayMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type)
{
    type.SetItemType(item_type);
    DefineClassMetaType(type, name, byte_count, META_COLLECTION::GetStaticMetaType());
    type.SetItIsObject(true);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}

void AppendMathArrayItemText(META_TEXT &text, const META_TEXT &item_text)
{
    text.AppendCharacters("    += ");
    // A value's text has one line per attribute: the item takes one line of its own.
    const char *characters = item_text.GetCharacters();
    INT32 count = item_text.GetCharacterCount();
    // Trailing line feeds go first, as they would otherwise leave ", " at the end.
    while (count > 0 && characters[count - 1] == '\n')
        --count;
    bool it_starts_line = true;
    for (INT32 index = 0; index < count; ++index)
    {
        const char character = characters[index];
        if (character == '\n')
        {
            text.AppendCharacters(", ");
            it_starts_line = true;
            continue;
        }
        // Indentation is dropped, inner spaces stay: "  a b\n  c\n" becomes "    += a b, c\n".
        if (it_starts_line && character == ' ')
            continue;
        it_starts_line = false;
        text.AppendFill(character, 1);
    }
    text.AppendCharacters("\n");
}
