/*
 * Brings the math types into being when the module is initialised, by asking for their static meta
 * types one after another. The results are not used; the calls are made for the building they set
 * off. The function is handed to the module table at the end and is not called directly here.
 */
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/MATH/math_angulation.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_range_converter.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_vector_2_array.h"
#include "KERNEL/COMMON/MATH/math_vector_4_array.h"
#include "KERNEL/COMMON/MATH/math_vector_6.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the types of the math module, a curve type with its sample table and its base on the
// way, and enters the Lua class of the vectors in the binding list.
void BuildMathTypes()
{
    MATH_POSE::GetStaticMetaType();
    MATH_RANGE_CONVERTER::GetStaticMetaType();
    MATH_SAMPLED_CURVE_OF_<REAL32>::GetStaticMetaType();
    MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>::GetStaticMetaType();
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>::GetStaticMetaType();
    MATH_ANGULATION::GetStaticMetaType();
    MATH_EULER::GetStaticMetaType();
    MATH_MATRIX_3X3::GetStaticMetaType();
    MATH_ROTATION::GetStaticMetaType();
    MATH_ROTOR::GetStaticMetaType();
    MATH_COMPRESSED_VECTOR_3::GetStaticMetaType();
    MATH_MATRIX_4X4::GetStaticMetaType();
    MATH_VECTOR_2::GetStaticMetaType();
    MATH_VECTOR_3::GetStaticMetaType();
    // The vector is the one type here that also has a Lua class to enter; its meta type is asked
    // for first.
    RegisterLuaBinding(MATH_VECTOR_3::GetLuaBinding());
    MATH_VECTOR_4::GetStaticMetaType();
    MATH_VECTOR_6::GetStaticMetaType();
    // The reference type in the next line asks for this array type again in its own
    // DefineMetaType, so GetStaticMetaType has to bear repeated requests for one type.
    MATH_COMPRESSED_VECTOR_3_ARRAY::GetStaticMetaType();
    MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType();
    MATH_POINT_ARRAY::GetStaticMetaType();
    MATH_VECTOR_2_ARRAY::GetStaticMetaType();
    MATH_VECTOR_4_ARRAY::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildMathTypes, "BUILD_MATH", "MEMORY META", "QOR_KERNEL");
