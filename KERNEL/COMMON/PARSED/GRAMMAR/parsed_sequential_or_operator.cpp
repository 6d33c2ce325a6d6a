#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sequential_or_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_SEQUENTIAL_OR_OPERATOR, "PARSED_SEQUENTIAL_OR_OPERATOR")

PARSED_SEQUENTIAL_OR_OPERATOR::PARSED_SEQUENTIAL_OR_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right)
    : PARSED_BINARY_PARSER(nullptr, nullptr)
{
    SetName("SequentialOrOperator");
    // Taken and released at once: an operand nothing else holds is freed here.
    COUNTED_REF_TO_<PARSED_PARSER> released_left(left);
    COUNTED_REF_TO_<PARSED_PARSER> released_right(right);
}
