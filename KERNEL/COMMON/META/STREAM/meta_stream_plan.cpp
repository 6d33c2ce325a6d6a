/*
 * Flattens a type into a short list of steps by walking its ancestors first, then its own
 * attributes, with offsets added up from the outermost instance. A failure at any depth ends the
 * whole walk and leaves the steps gathered so far, so a plan is usable only after Build returns
 * true.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream_plan.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

bool META_STREAM_PLAN::Build(const META_TYPE &type, bool it_is_input)
{
    StepCount = 0;
    ByteCount = 0;
    return AddPart(type, 0, it_is_input);
}

bool META_STREAM_PLAN::AddPart(const META_TYPE &type, INT32 offset, bool it_is_input)
{
    const META_STREAM_FORM form = type.GetStreamForm();
    // An identity stands for the whole part, so its ancestors and attributes are not walked.
    if (form == META_STREAM_FORM::Identity)
        return AddStep(STEP_KIND::Identity, offset, 4);
    if (form != META_STREAM_FORM::Parts)
        return false;
    for (INT32 index = 0; index < type.GetAncestorCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *type.GetAncestor(index);
        const META_TYPE *ancestor_type = ancestor.GetType();
        // An ancestor the stream does not list, or lists in another layout, is resolved or
        // converted by its own walk.
        if (ancestor_type == nullptr ||
            (it_is_input && ancestor_type->GetStreamForm() == META_STREAM_FORM::Parts &&
             (ancestor_type->GetStreamIndex() == NO_INDEX || ancestor_type->ItIsConverted())) ||
            !AddPart(*ancestor_type, offset + ancestor.GetOffset(), it_is_input))
            return false;
    }
    for (INT32 index = 0; index < type.GetAttributeStreamStepCount(); ++index)
    {
        const INT32 byte_count = type.GetAttributeStreamStepByteCount(index);
        // A step without a byte count has no flat form, which rules out the whole type.
        if (byte_count == 0 ||
            !AddStep(STEP_KIND::Bytes, offset + type.GetAttributeStreamStepOffset(index), byte_count))
            return false;
    }
    return true;
}

bool META_STREAM_PLAN::AddStep(STEP_KIND kind, INT32 offset, INT32 byte_count)
{
    if (ByteCount + byte_count > BYTE_LIMIT)
        return false;
    ByteCount += byte_count;
    if (kind == STEP_KIND::Bytes && StepCount != 0)
    {
        // Bytes at offset 8 for 4 and then at 12 for 8 become one step at 8 for 12. Identities are
        // never joined.
        STEP &last_step = StepArray[StepCount - 1];
        if (last_step.Kind == STEP_KIND::Bytes && last_step.Offset + last_step.ByteCount == offset)
        {
            last_step.ByteCount += byte_count;
            return true;
        }
    }
    // Checked after the join, so a full list still accepts a touching run.
    if (StepCount == STEP_LIMIT)
        return false;
    StepArray[StepCount++] = STEP{offset, byte_count, kind};
    return true;
}
