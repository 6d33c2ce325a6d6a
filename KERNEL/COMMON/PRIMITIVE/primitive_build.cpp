/*
 * Brings the meta types of the primitive classes into being when the module is initialised. One
 * function asks class after class for its static meta type and drops the results, so the calls
 * matter only for what they set up. The registration at the end hands that function to the module
 * table, and nothing else here calls it. A new primitive type that has to exist after start-up
 * needs its own call in the list.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_regular_expression.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_static_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_volatile_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_compressed_natural_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_red_black_tree.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_tree_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint128_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

namespace
{
// Builds the types of the primitive module, then the generic instances the kernel itself uses.
void BuildPrimitiveTypes()
{
    PRIMITIVE_INDEX_DISPENSER::GetStaticMetaType();
    // The attributes of this table include a PRIMITIVE_UINT32_ARRAY, whose own call comes much
    // later in the list. That works because RegisterMetaMembers of the table asks for the array
    // type itself instead of relying on the order here.
    PRIMITIVE_COMPRESSED_NATURAL_TABLE::GetStaticMetaType();
    PRIMITIVE_RED_BLACK_TREE::GetStaticMetaType();
    PRIMITIVE_NAME::GetStaticMetaType();
    PRIMITIVE_VOLATILE_NAME::GetStaticMetaType();
    PRIMITIVE_PROPERTY::GetStaticMetaType();
    PRIMITIVE_PROPERTY_DEFINITION::GetStaticMetaType();
    PRIMITIVE_PROPERTY_SET::GetStaticMetaType();
    // The property set also registers a Lua binding, the one class in this list that does so; the
    // call follows the request for its meta type.
    RegisterLuaBinding(PRIMITIVE_PROPERTY_SET::GetLuaBinding());
    PRIMITIVE_PROPERTY_SET_TABLE::GetStaticMetaType();
    PRIMITIVE_PROPERTY_TABLE::GetStaticMetaType();
    PRIMITIVE_PROPERTY_TYPE::GetStaticMetaType();
    PRIMITIVE_HASH_TEXT::GetStaticMetaType();
    PRIMITIVE_LINE_TABLE::GetStaticMetaType();
    PRIMITIVE_REGULAR_EXPRESSION::GetStaticMetaType();
    PRIMITIVE_STATIC_TEXT::GetStaticMetaType();
    PRIMITIVE_TEXT::GetStaticMetaType();
    PRIMITIVE_TEXT_RANGE::GetStaticMetaType();
    PRIMITIVE_TEXT_RANGE_TABLE::GetStaticMetaType();
    PRIMITIVE_WILD_CARD::GetStaticMetaType();
    PRIMITIVE_TIME::GetStaticMetaType();
    PRIMITIVE_CHAR_ARRAY::GetStaticMetaType();
    PRIMITIVE_INDEX_ARRAY::GetStaticMetaType();
    PRIMITIVE_PROPERTY_ARRAY::GetStaticMetaType();
    PRIMITIVE_PROPERTY_DEFINITION_REF::GetStaticMetaType();
    PRIMITIVE_PROPERTY_TABLE_REF::GetStaticMetaType();
    PRIMITIVE_PROPERTY_TABLE_REF_ARRAY::GetStaticMetaType();
    PRIMITIVE_PROPERTY_TYPE_REF::GetStaticMetaType();
    PRIMITIVE_TEXT_ARRAY::GetStaticMetaType();
    PRIMITIVE_UINT16_ARRAY::GetStaticMetaType();
    PRIMITIVE_UINT32_ARRAY::GetStaticMetaType();
    PRIMITIVE_UINT8_ARRAY::GetStaticMetaType();
    PRIMITIVE_UINT128_ARRAY::GetStaticMetaType();
    PRIMITIVE_TEXT_IDENTIFIER::GetStaticMetaType();
    // Template instances have to be named with their exact arguments: each combination is a
    // separate class with its own meta type, so another key or value type would need another line.
    PRIMITIVE_HASH_OF_<INT32, PRIMITIVE_STATIC_TEXT>::GetStaticMetaType();
    PRIMITIVE_TREE_OF_<INT32, UINT32>::GetStaticMetaType();
    // The node is a class nested in the tree instance and has a meta type of its own, requested
    // separately from that of the tree.
    PRIMITIVE_TREE_OF_<INT32, UINT32>::TREE_NODE::GetStaticMetaType();
    // This one goes through the free function template, the same form that serves plain types such
    // as INT32, instead of a static member of the class.
    GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<char *>>();
}
} // namespace

// The function has internal linkage, so this registration is what makes it reachable from outside
// the file.
REGISTER_MODULE_INIT(BuildPrimitiveTypes, "BUILD_PRIMITIVE", "MEMORY META", "QOR_KERNEL");
