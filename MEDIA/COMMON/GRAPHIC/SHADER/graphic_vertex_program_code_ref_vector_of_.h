#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code_ref.h"

// A fixed table of COUNT items (vertex program code references, or tables of them) under a
// type name of its own, written and read item after item after the count. Data may name these
// tables; no attribute of the engine has one of their types.
template <typename ITEM, INT32 COUNT, const char *NAME>
class GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_ : public PRIMITIVE_VECTOR_OF_<ITEM, COUNT>
{
public:
    // The type named NAME, built on first use.
    static META_TYPE *GetStaticMetaType()
    {
        static META_TYPE_REF type_slot;
        return BuildClassMetaType<GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_,
                                  META_CLASS_TYPE_OF_<GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_,
                                                      PRIMITIVE_VECTOR_TYPE_OF_<ITEM, COUNT>>>(type_slot,
                                                                                               false);
    }
    // NAME, the item type as the one template argument.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineClassMetaType(type, NAME, INT32(sizeof(GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_)), nullptr);
        type.AddTemplateArgument(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<ITEM>(), false, false, false));
    }
};

inline constexpr char GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_NAME[] =
    "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3";
inline constexpr char GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_NAME[] =
    "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2";
inline constexpr char GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_NAME[] =
    "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2";
inline constexpr char GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_NAME[] =
    "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2";
inline constexpr char GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2_NAME[] =
    "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2";

// Three codes.
typedef GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_<GRAPHIC_VERTEX_PROGRAM_CODE_REF, 3,
                                                   GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_NAME>
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3;
// Two of the table above, and so on up to 48 codes.
typedef GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_<GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3, 2,
                                                   GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_NAME>
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2;
typedef GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_<
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2, 2,
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_NAME>
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2;
typedef GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_<
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2, 2,
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_NAME>
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2;
typedef GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_OF_<
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2, 2,
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2_NAME>
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2;
