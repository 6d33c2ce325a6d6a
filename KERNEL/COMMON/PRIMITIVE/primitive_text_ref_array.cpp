/*
 * Returns the type's constant description, built at compile time and shared by every call, so the
 * reference stays valid for the program's whole run and the recorded size follows the class
 * through sizeof.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_ref_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_TEXT_REF_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_TEXT_REF_ARRAY",
                                                          sizeof(PRIMITIVE_TEXT_REF_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
