/*
 * Ties the shader library to module start and stop. BuildGraphicShaderTypes asks for the types of
 * shaders, constant evaluators, vertex programs, pools and TEV states and keeps none of the
 * answers: the calls are made for the entry in the type table. Midway it also connects two classes
 * to the screen. ReleaseGraphicShaderWatchers lets go of configuration watchers and default
 * shaders at shutdown. Both functions sit in an unnamed namespace, so they are reached from
 * outside only through the two registrations at the end.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_state.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader_modifier.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_lod_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_multi_pass_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_matrix_4x4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_binary_operator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_configuration_file_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_object_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_fadeout_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_halfangle_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fog_parameters_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_matrix_4x4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_normal_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_one_over_position_scale_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_position_bias_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_projection_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_real_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rotation_matrix_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_offset_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vertex_parameter_usage.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_simple_gouraud_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_state_block.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_static_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code_ref_vector_of_.h"

namespace
{
// Enters the shader library's types in the type table.
void BuildGraphicShaderTypes()
{
    // The parent of the evaluators comes first. The camera position, fixed matrix, skinning table
    // and binary operator classes name this type as their parent in DefineMetaType.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType();
    // GRAPHIC_SHADER::DefineMetaType itself asks for the type of GRAPHIC_STATE_IDENTIFIER_OBJECT,
    // so that parent has no line in this list.
    GRAPHIC_SHADER::GetStaticMetaType();
    GRAPHIC_SHADER_INFORMATION::GetStaticMetaType();
    // A reference has a type of its own, apart from the class it points to. GRAPHIC_SHADER_REF is
    // a typedef, so this calls the function of COUNTED_REF_TO_<GRAPHIC_SHADER>.
    GRAPHIC_SHADER_REF::GetStaticMetaType();
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType();
    // These two go through the free GetStaticMetaTypeOf template, as UINT32 and MATH_MATRIX_4X4 do
    // where attributes are registered, and not through a static member of the type.
    GetStaticMetaTypeOf<GRAPHIC_ALPHA_TEST_FUNCTION>();
    GetStaticMetaTypeOf<GRAPHIC_FACE_CULLING_MODE>();
    GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType();
    GRAPHIC_FX::GetStaticMetaType();
    GRAPHIC_FX_REF::GetStaticMetaType();
    GRAPHIC_FX_SHADER::GetStaticMetaType();
    GRAPHIC_SKINNING_SHADER::GetStaticMetaType();
    GRAPHIC_LOD_SHADER::GetStaticMetaType();
    GRAPHIC_MULTI_PASS_SHADER::GetStaticMetaType();
    // These two calls are not type entries. They run once the FX types above are entered, but
    // ahead of the line that enters GRAPHIC_GPU_SHADER, so keep that in mind before moving either
    // group.
    GRAPHIC_FX::ConnectToScreen();
    GRAPHIC_GPU_SHADER::ConnectToScreen();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::GetStaticMetaType();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::GetStaticMetaType();
    // The operator registers its two operands with the type of
    // GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF, whose own line stands further down. The list is
    // therefore not sorted by which type needs which.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::GetStaticMetaType();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::GetStaticMetaType();
    GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR::GetStaticMetaType();
    // The builder of this class is given SKINNING_MATRIX_TABLE_TYPE, whose EndSerialize sizes the
    // matrices to the bones that were read.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::GetStaticMetaType();
    GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::GetStaticMetaType();
    // No header named after this class is included above. Its declaration arrives through one of
    // the other headers, so removing an include that looks unneeded can break this line.
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::GetStaticMetaType();
    // The references to evaluators are entered separately from the evaluators. The general
    // reference and its array come first, then the two references bound to one concrete class,
    // which let a holder reach that class without a cast.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF::GetStaticMetaType();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY::GetStaticMetaType();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF::GetStaticMetaType();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF::GetStaticMetaType();
    // Class, reference and array of references are three distinct types, and an attribute names
    // exactly one of them, so each has its line.
    GRAPHIC_PIXEL_SHADER::GetStaticMetaType();
    GRAPHIC_PIXEL_SHADER_REF::GetStaticMetaType();
    GRAPHIC_PIXEL_SHADER_REF_ARRAY::GetStaticMetaType();
    // Code, constants and the program each come as a pair, the class followed by its reference.
    GRAPHIC_VERTEX_PROGRAM_CODE::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CODE_REF::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CONSTANTS::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CONSTANTS_REF::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_REF::GetStaticMetaType();
    // Each of these five names adds one more VECTOR_2 to the one before. Every nesting depth is a
    // distinct type, so entering the deepest one does not replace the lines for the inner ones.
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2::GetStaticMetaType();
    GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2::GetStaticMetaType();
    GRAPHIC_STATE_BLOCK::GetStaticMetaType();
    // The connection to the screen was made above, and ReleaseDefaultShaders is called on this
    // same class at shutdown.
    GRAPHIC_GPU_SHADER::GetStaticMetaType();
    GRAPHIC_STATIC_GPU_SHADER::GetStaticMetaType();
    GRAPHIC_SIMPLE_GOURAUD_SHADER::GetStaticMetaType();
    GRAPHIC_DYNAMIC_GPU_SHADER::GetStaticMetaType();
    GRAPHIC_GPU_SKINNING_SHADER::GetStaticMetaType();
    GRAPHIC_GPU_SHADER_MODIFIER::GetStaticMetaType();
    // The key and the nested POOL type are entered ahead of the pool class. POOL is declared
    // inside GRAPHIC_SHADER_POOL, hence the qualified name.
    GRAPHIC_SHADER_POOL_KEY::GetStaticMetaType();
    GRAPHIC_SHADER_POOL::POOL::GetStaticMetaType();
    GRAPHIC_SHADER_POOL::GetStaticMetaType();
    // The TEV types go from the parts to the whole: combiner input and output, then the stage,
    // then the state, each followed by its reference.
    GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT_REF::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE_REF::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_STATE::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_STATE_REF::GetStaticMetaType();
    // These vectors are declared inside the stage and state classes and are named through them.
    // They are types of their own, which the lines for the owning classes do not name.
    GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::INPUT_VECTOR::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_STATE::STAGE_VECTOR::GetStaticMetaType();
    GRAPHIC_GAMECUBE_TEV_STATE::COLOR_VECTOR::GetStaticMetaType();
}

// The evaluators' configuration watchers go before the configuration does, and the default
// shaders with them.
void ReleaseGraphicShaderWatchers()
{
    // GRAPHIC_RENDERSTATE_SHADER is a shader and not an evaluator, yet it has configuration
    // watchers to release as well. A further class that keeps static watchers needs its release
    // call in this function, since nothing here finds such classes by itself.
    GRAPHIC_RENDERSTATE_SHADER::ReleaseConfigurationWatchers();
    // The three evaluators are released in the reverse of the order in which their types were
    // entered: half-angle, fadeout, fog.
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
    GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
    GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
    // The default shaders go last, after the four groups of watchers.
    GRAPHIC_GPU_SHADER::ReleaseDefaultShaders();
}
} // namespace

// Hands the type builder to the module system under the name BUILD_GRAPHIC_SHADERS. Nothing in
// this file calls the function directly, so without this line none of the entries above would be
// made from here.
REGISTER_MODULE_INIT(BuildGraphicShaderTypes, "BUILD_GRAPHIC_SHADERS", "MEMORY META", "QOR_KERNEL");
// Carries the same name and the same two strings as the init line, which keeps both functions with
// one module. Change them on both lines together.
REGISTER_MODULE_SHUTDOWN(ReleaseGraphicShaderWatchers, "BUILD_GRAPHIC_SHADERS", "MEMORY META", "QOR_KERNEL");
