/*
 * Logs a result on one line, counting 0 characters without a node, then a hit's tree one level
 * deeper.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_result.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

void PARSED_RESULT::Dump(INT32 depth) const
{
    LogIndentation(depth);
    LogFormat("Hit=%d, FullHit=%d, CharacterCount=%d\n", Hit, FullHit,
              Node.IsNull() ? 0 : Node->GetSpan().GetCharacterCount());
    if (Hit != 0 && !Node.IsNull())
        Node->Dump(depth + 1);
}
