/*
 * Sends 16-bit texts, unit arrays and a dictionary's hash table through the binary, stream, text
 * and copy operations of their meta types, and compares what arrives with what left. The raw form
 * uses WriteBinary and ReadBinary, where an empty message means success. The tests with a memory
 * stream must close it after output and open it for input before reading back. Pending errors are
 * taken before the result is looked at, so a failed trip shows its message first.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ForeignStream, TextTravelsOnceAsCountAndUnits)
{
    FOREIGN_TEXT text = MakeForeignText(u"A\u00E9\uFFFF");
    META_TYPE *type = text.GetMetaType();
    const std::vector<UINT8> bytes = WriteBinary(type, &text, false);
    // The count 3 takes four bytes, low byte first, and each unit two: 0x00E9 travels as E9 00.
    // The 0 unit that ends the text is not written.
    EXPECT_EQ(bytes, (std::vector<UINT8>{3, 0, 0, 0, 'A', 0, 0xE9, 0, 0xFF, 0xFF}));

    // The target starts with 16 units and receives 3, so a count or tail left from the old text
    // would show.
    FOREIGN_TEXT read_text = MakeForeignText(u"older and longer");
    EXPECT_EQ(ReadBinary(type, &read_text, bytes), "");
    EXPECT_EQ(GetString(read_text), u"A\u00E9\uFFFF");
    EXPECT_TRUE(read_text.IsValid()) << "the read text ends with its 0 unit";

    FOREIGN_TEXT empty;
    EXPECT_EQ(WriteBinary(type, &empty, false), (std::vector<UINT8>{0, 0, 0, 0}));
    EXPECT_EQ(ReadBinary(type, &read_text, {0, 0, 0, 0}), "");
    EXPECT_EQ(read_text.GetCharacterCount(), 0);

    // A count the bytes left cannot hold is refused.
    EXPECT_EQ(ReadBinary(type, &read_text, {2, 0, 0, 0, 'A', 0}), "bad item count");

    // Through a stream with header, as an object.
    COUNTED_REF_TO_<FOREIGN_TEXT> held(new FOREIGN_TEXT(MakeForeignText(u"Hajime")));
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(type, held.Get());
    stream.Close();
    stream.OpenMetaInput();
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject(type));
    stream.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(object.IsNull());
    // The cast relies on the type given to ReadObject being that of FOREIGN_TEXT.
    EXPECT_EQ(GetString(*static_cast<FOREIGN_TEXT *>(object.Get())), u"Hajime");
}

TEST(ForeignStream, CharArrayFormsTextAndCopy)
{
    FOREIGN_CHAR_ARRAY array;
    array.SetItemCount(2);
    array[0] = 0x41;
    array[1] = 0x1234;
    META_TYPE *type = FOREIGN_CHAR_ARRAY::GetStaticMetaType();
    const std::vector<UINT8> block = WriteBinary(type, &array, false);
    EXPECT_EQ(block, (std::vector<UINT8>{2, 0, 0, 0, 0x41, 0, 0x34, 0x12}));
    EXPECT_EQ(WriteBinary(type, &array, true), block) << "unit by unit gives the same bytes";

    FOREIGN_CHAR_ARRAY read_array;
    EXPECT_EQ(ReadBinary(type, &read_array, block), "");
    ASSERT_EQ(read_array.GetItemCount(), 2);
    EXPECT_EQ(read_array[1], 0x1234);

    META_TEXT text;
    type->ToText(&array, text, META_TEXT_CONVERSION_ToText);
    // The text form gives units as decimal numbers: 0x41 is 65 and 0x1234 is 4660.
    EXPECT_STREQ(text.GetCharacters(), "    += 65\n    += 4660\n");

    FOREIGN_CHAR_ARRAY copy;
    type->Copy(&copy, &array);
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy[0], 0x41);
    EXPECT_EQ(copy[1], 0x1234);

    FOREIGN_TEXT source = MakeForeignText(u"copied");
    FOREIGN_TEXT copied_text;
    source.GetMetaType()->Copy(&copied_text, &source);
    EXPECT_EQ(GetString(copied_text), u"copied");
    EXPECT_TRUE(copied_text.IsValid());
}

TEST(ForeignStream, DictionaryTravelsAsItsHashTable)
{
    COUNTED_REF_TO_<FOREIGN_DICTIONARY> dictionary(new FOREIGN_DICTIONARY);
    // The entry of C names label A instead of holding a text, so C translates to A's "Hello\n".
    // One of the two line feeds before [B] stays in A's text.
    dictionary->LoadText(MakeForeignText(u"[A]\nHello\n\n[B]\nWorld\n[C]\n=[A]"));
    META_TYPE *type = GetStaticMetaTypeOf<PRIMITIVE_HASH_OF_<FOREIGN_TEXT, PRIMITIVE_NAME>>();
    EXPECT_STREQ(type->GetName().GetCharacters(), "PRIMITIVE_HASH_OF_<FOREIGN_TEXT,PRIMITIVE_NAME>");

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // Serialize takes a plain address, so the hash table has to lie at the very start of the
    // dictionary object.
    type->Serialize(dictionary.Get(), stream);
    stream.Close();
    COUNTED_REF_TO_<FOREIGN_DICTIONARY> read_dictionary(new FOREIGN_DICTIONARY);
    stream.OpenMetaInput();
    type->Serialize(read_dictionary.Get(), stream);
    stream.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(read_dictionary->GetItemCount(), 3);
    EXPECT_EQ(GetString(read_dictionary->GetTranslation(PRIMITIVE_NAME("A"))), u"Hello\n");
    EXPECT_EQ(GetString(read_dictionary->GetTranslation(PRIMITIVE_NAME("B"))), u"World");
    EXPECT_EQ(GetString(read_dictionary->GetTranslation(PRIMITIVE_NAME("C"))), u"Hello\n");
}
