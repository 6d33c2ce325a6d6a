#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <new>

namespace
{
// The entry answered once the table is shut down; never destroyed, so that static objects
// destroyed at exit can still read it.
const PRIMITIVE_NAME_TEXT &GetDeadEntry()
{
    alignas(PRIMITIVE_NAME_TEXT) static unsigned char storage[sizeof(PRIMITIVE_NAME_TEXT)];
    static const PRIMITIVE_NAME_TEXT *entry = new (storage) PRIMITIVE_NAME_TEXT;
    return *entry;
}
} // namespace

void PRIMITIVE_NAME::SetText(const char *characters)
{
    if (characters == nullptr || characters[0] == 0)
    {
        Index = 0;
        return;
    }
    PRIMITIVE_NAME_TEXT_TABLE *table = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
    if (table == nullptr)
    {
        Index = 0;
        RAISE_ERROR(PRIMITIVE_ERROR, "A name is looked up after the name table's shutdown.");
        return;
    }
    // The true asks for a permanent entry, so a name never has to give a use back and can be
    // copied as a bare integer.
    Index = table->FindOrAddName(characters, true);
}

const PRIMITIVE_NAME_TEXT &PRIMITIVE_NAME::GetEntryText(INT32 index)
{
    PRIMITIVE_NAME_TEXT_TABLE *table = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
    return table != nullptr ? table->GetEntry(index) : GetDeadEntry();
}

const char *PRIMITIVE_NAME::GetNameCharacters(INT32 index)
{
    // Index 0 is answered here, so the empty name neither creates the table nor depends on its
    // shutdown.
    return index == 0 ? "" : GetEntryText(index).GetCharacters();
}

UINT32 PRIMITIVE_NAME::GetHashCode() const
{
    // Hashes the characters and not the index, because an index depends on the order in which
    // names were interned.
    return GetTextHashCode(GetNameCharacters());
}

namespace
{
// A name travels as its text through the stream's name table.
class PRIMITIVE_NAME_META_TYPE : public META_TYPE
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        // On output the type itself is also entered in the stream's type table, before the value
        // is written.
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<PRIMITIVE_NAME_META_TYPE *>(this));
        static_cast<PRIMITIVE_NAME *>(address)->Serialize(stream);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(PRIMITIVE_NAME, META_CLASS_TYPE_OF_<PRIMITIVE_NAME, PRIMITIVE_NAME_META_TYPE>)

void PRIMITIVE_NAME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_NAME", sizeof(PRIMITIVE_NAME), nullptr);
}

void PRIMITIVE_NAME::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        stream.WriteName(GetNameCharacters());
        return;
    }
    META_TEXT text;
    stream.ReadName(text);
    // After a failed read the name keeps its former index.
    if (!IsErrorPending())
        SetText(text.GetCharacters());
}
