/*
 * Binds a vertex program in two halves: the code goes through a cached identifier and is skipped
 * when the program is already current, while the constants are filled at each bind. Reading a
 * program through the meta type ends by preparing its constants, so that the register image has
 * its size before the first fill.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

namespace
{
// Reading a vertex program prepares its constants.
class VERTEX_PROGRAM_TYPE : public META_TYPE
{
public:
    // The size of the image depends on the constant table, so this waits until the attributes have
    // been read.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_VERTEX_PROGRAM *>(address)->PrepareConstants();
    }
};
} // namespace

GRAPHIC_VERTEX_PROGRAM::GRAPHIC_VERTEX_PROGRAM()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_VERTEX_PROGRAM::BindVertexProgram()
{
    const UINT32 identifier = UINT32(GetStateIdentifier());
    // A second bind of the current program skips this block; a program without code still becomes
    // the current one.
    if (GetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX) != identifier)
    {
        SetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX, identifier);
        if (!Code.IsNull())
            Code->BindVertexProgramCode();
    }
    // Outside the test above, because evaluators can change between two binds of the same program.
    FillConstants();
}

void GRAPHIC_VERTEX_PROGRAM::FillConstants()
{
    if (!Constants.IsNull())
        Constants->FillConstants();
}

void GRAPHIC_VERTEX_PROGRAM::PrepareConstants()
{
    if (!Constants.IsNull())
        Constants->PrepareConstants();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_PROGRAM,
                          META_CLASS_TYPE_OF_<GRAPHIC_VERTEX_PROGRAM, VERTEX_PROGRAM_TYPE>)

void GRAPHIC_VERTEX_PROGRAM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_PROGRAM", sizeof(GRAPHIC_VERTEX_PROGRAM),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_VERTEX_PROGRAM::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Constants", META_FIELD_OFFSET(GRAPHIC_VERTEX_PROGRAM, Constants),
                      GRAPHIC_VERTEX_PROGRAM_CONSTANTS_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Code", META_FIELD_OFFSET(GRAPHIC_VERTEX_PROGRAM, Code),
                      GRAPHIC_VERTEX_PROGRAM_CODE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
