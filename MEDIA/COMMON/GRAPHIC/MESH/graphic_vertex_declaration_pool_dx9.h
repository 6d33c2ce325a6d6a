#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_format.h"

// Every vertex declaration made, one per distinct element list, in creation order: vertex
// buffers of one layout share one declaration and one device declaration. Declarations are
// never removed.
class GRAPHIC_VERTEX_DECLARATION_POOL_DX9 : public META_COUNTED_OBJECT
{
public:
    // Empty.
    GRAPHIC_VERTEX_DECLARATION_POOL_DX9() = default;
    ~GRAPHIC_VERTEX_DECLARATION_POOL_DX9() override = default;

    // The pool, made empty on first use; it lives until the process ends.
    static GRAPHIC_VERTEX_DECLARATION_POOL_DX9 &GetInstance();

    // Builds the element list of the pair (the GPU-read format as stream 0, the CPU-write one as
    // stream 1) into the 29 elements; the end element follows the last.
    static void BuildElementTable(const GRAPHIC_VERTEX_FORMAT &gpu_read_format,
                                  const GRAPHIC_VERTEX_FORMAT &cpu_write_format,
                                  GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT *element_table);
    // The declaration of the pair, made with its device declaration on first request. A device
    // that refuses the list raises an error naming both formats; the declaration stays pooled
    // without a device declaration. Needs the device lock.
    GRAPHIC_VERTEX_DECLARATION_DX9 *GetVertexDeclaration(const GRAPHIC_VERTEX_FORMAT &gpu_read_format,
                                                         const GRAPHIC_VERTEX_FORMAT &cpu_write_format);
    // The number of declarations made.
    INT32 GetDeclarationCount() const { return DeclarationArray.GetItemCount(); }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<GRAPHIC_VERTEX_DECLARATION_DX9>> DeclarationArray;
};
