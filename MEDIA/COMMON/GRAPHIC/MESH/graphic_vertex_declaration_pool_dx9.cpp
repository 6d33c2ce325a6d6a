/*
 * Turns a GPU-read and a CPU-write vertex format into a device vertex declaration, and shares one
 * declaration among requests that yield the same element list. GetVertexDeclaration builds the
 * list in a local table through BuildElementTable, then searches DeclarationArray for it. On a
 * miss it copies the list into a new declaration, pools that and has its device declaration
 * created. The scan and the growth of the array take no lock of their own.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_pool_dx9.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>
#include <string>

namespace
{
// The usage of a slot and whether it counts among the texture coordinates.
struct SLOT_USAGE
{
    UINT8 Usage;
    UINT8 UsageIndex;
    bool ItIsTextureCoordinate;
};

// Slots without a case of their own, 8 and 9 among them, become texture coordinates. Their index 0
// is provisional: BuildElementTable numbers the enabled ones.
SLOT_USAGE GetSlotUsage(INT32 slot)
{
    switch (slot)
    {
    case 0:
        return {HOST_VERTEX_POSITION, 0, false};
    case 1:
        return {HOST_VERTEX_NORMAL, 0, false};
    case 2:
        return {HOST_VERTEX_USAGE_COLOR, 0, false};
    case 3:
        return {HOST_VERTEX_USAGE_COLOR, 1, false};
    case 7:
        return {HOST_VERTEX_TANGENT, 0, false};
    case 10:
        return {HOST_VERTEX_BLEND_INDICES, 0, false};
    default:
        return {HOST_VERTEX_TEXCOORD, 0, true};
    }
}

GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT MakeElement(UINT16 stream, const GRAPHIC_VERTEX_FORMAT &format,
                                                    INT32 slot, const SLOT_USAGE &usage)
{
    return {stream,
            UINT16(format.ByteOffsetTable[slot]),
            GetVertexParameterDeclarationType(format.ParameterTypeTable[slot]),
            0,
            usage.Usage,
            usage.UsageIndex};
}

// Moves the stream-1 elements behind the stream-0 ones, each group keeping its slot order.
void SortByStream(GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT *element_table, INT32 element_count)
{
    for (INT32 pass = 0; pass < element_count; ++pass)
    {
        for (INT32 index = 0; index + 1 < element_count; ++index)
        {
            // The comparison is strict, so elements of one stream are never swapped and keep their
            // slot order: streams 0, 1, 0 become 0, 0, 1.
            if (element_table[index].Stream > element_table[index + 1].Stream)
                std::swap(element_table[index], element_table[index + 1]);
        }
    }
}
} // namespace

GRAPHIC_VERTEX_DECLARATION_POOL_DX9 &GRAPHIC_VERTEX_DECLARATION_POOL_DX9::GetInstance()
{
    static GRAPHIC_VERTEX_DECLARATION_POOL_DX9 *instance = new GRAPHIC_VERTEX_DECLARATION_POOL_DX9();
    return *instance;
}

void GRAPHIC_VERTEX_DECLARATION_POOL_DX9::BuildElementTable(
    const GRAPHIC_VERTEX_FORMAT &gpu_read_format, const GRAPHIC_VERTEX_FORMAT &cpu_write_format,
    GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT *element_table)
{
    // Elements past the end element stay zero, so GetVertexDeclaration can copy the whole table
    // without reading unset elements.
    std::memset(element_table, 0,
                sizeof(GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT) *
                    GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT_COUNT);
    INT32 element_count = 0;
    UINT8 texture_coordinate_index = 0;
    for (INT32 slot = 0; slot < GRAPHIC_VERTEX_FORMAT::PARAMETER_COUNT; ++slot)
    {
        SLOT_USAGE usage = GetSlotUsage(slot);
        const bool it_is_in_gpu_read = gpu_read_format.IsEnabled(slot);
        const bool it_is_in_cpu_write = cpu_write_format.IsEnabled(slot);
        // The index runs over both formats together: slots 4 and 8 in the first and slot 5 in the
        // second get 0, 2 and 1. A slot enabled in both uses up one index.
        if (usage.ItIsTextureCoordinate && (it_is_in_gpu_read || it_is_in_cpu_write))
            usage.UsageIndex = texture_coordinate_index++;
        // The GPU-read format wins a slot enabled in both, so a slot yields one element at most.
        if (it_is_in_gpu_read)
            element_table[element_count++] = MakeElement(0, gpu_read_format, slot, usage);
        else if (it_is_in_cpu_write)
            element_table[element_count++] = MakeElement(1, cpu_write_format, slot, usage);
    }
    SortByStream(element_table, element_count);
    // With all 28 slots present this is index 28, the last of the 29.
    element_table[element_count] = {
        GRAPHIC_VERTEX_DECLARATION_DX9::END_STREAM, 0, GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE, 0, 0, 0};
}

GRAPHIC_VERTEX_DECLARATION_DX9 *
GRAPHIC_VERTEX_DECLARATION_POOL_DX9::GetVertexDeclaration(const GRAPHIC_VERTEX_FORMAT &gpu_read_format,
                                                          const GRAPHIC_VERTEX_FORMAT &cpu_write_format)
{
    GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT element_table[GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT_COUNT];
    BuildElementTable(gpu_read_format, cpu_write_format, element_table);
    for (INT32 index = 0; index < DeclarationArray.GetItemCount(); ++index)
    {
        if (DeclarationArray[index]->HasElements(element_table))
            return DeclarationArray[index].Get();
    }
    COUNTED_REF_TO_<GRAPHIC_VERTEX_DECLARATION_DX9> declaration(new GRAPHIC_VERTEX_DECLARATION_DX9());
    std::memcpy(declaration->ElementTable, element_table, sizeof(element_table));
    DeclarationArray.SetItemCount(DeclarationArray.GetItemCount() + 1);
    // Pooled before the device declaration is created, so a refused declaration is still found by
    // the search above: a later request for the same list returns it without another
    // CreateDeviceDeclaration.
    DeclarationArray.GetLastItem() = declaration;
    std::string error_text;
    if (!declaration->CreateDeviceDeclaration(error_text))
    {
        std::string message = "the device refuses the vertex declaration of GPU-read format ";
        gpu_read_format.AppendDescription(message);
        message += " and CPU-write format ";
        cpu_write_format.AppendDescription(message);
        message += ": " + error_text;
        RAISE_ERROR(PRIMITIVE_ERROR, message.c_str());
    }
    // The pool's own reference keeps the object alive once the local one is gone.
    return declaration.Get();
}

META_DEFINE_NAMED_CLASS(GRAPHIC_VERTEX_DECLARATION_POOL_DX9, "GRAPHIC_VERTEX_DECLARATION_POOL_DX9")
