#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The type operations of a generated reference or link of the combat graph: a new cell holds
// null, the text is "@obj_" and the address or "0", a visit goes on into a living target, a
// copy assigns the source's target, and the stream carries one object reference whose target
// must be of TARGET's type.
template <typename HOLDER, typename TARGET> class GAME_GENERATED_HOLDER_TYPE_OF_ : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        if (!IsErrorPending())
            VisitCountedTarget(static_cast<HOLDER *>(address)->Get(), visited_array);
    }
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        HOLDER &holder = *static_cast<HOLDER *>(address);
        if (IsErrorPending())
            return;
        if (IsOutputStream(stream))
        {
            WriteReferenceTarget(stream, holder.Get());
            return;
        }
        holder.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, TARGET::GetStaticMetaType());
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            holder.Assign(static_cast<TARGET *>(object));
    }
    // The flags are not consulted: the text is written whenever no error is pending.
    void AttributesToText(void *address, META_TEXT &text, INT32) const override
    {
        META_TEXT holder_text;
        ReferenceToText(static_cast<HOLDER *>(address)->Get(), holder_text, META_TEXT_CONVERSION_ToText);
        text.Append(holder_text);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<HOLDER *>(destination)->Assign(static_cast<const HOLDER *>(source)->Get());
    }
};
