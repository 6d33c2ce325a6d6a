#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_LINE_TABLE::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_LINE_TABLE",
                                                          sizeof(PRIMITIVE_LINE_TABLE),
                                                          0,
                                                          "PRIMITIVE_TEXT_ROPE",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
