/*
 * Makes the listed reflected types known at module initialization instead of at their first use. A
 * single function asks one class after another for its static meta type, which builds the type and
 * enters it in the type table. The module table is given that function and calls it; no other code
 * here does. A class belongs in the list when its type must be present before any code has asked
 * for it.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_character_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_effect.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object_hierarchy_store.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_gpu_shader_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_fake_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_projective_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_1d_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_convolution_filter_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_data_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_glow_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_link.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_planar_reflection_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_planar_reflection_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_light_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_irradiance_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_lighting_calculator_constant_evaluator.h"

namespace
{
// Enters the render core's 41 types in the type table, in this order; its other types (passes,
// pools, evaluators, surfaces, containers) enter on their first use.
void BuildGraphicTypes()
{
    // The calls are made for their side effect alone, and the returned types are dropped. A line
    // put in the middle moves the entries below it one place back in the order.
    GRAPHIC_FONT::GetStaticMetaType();
    GRAPHIC_FONT_CHARACTER_DATA::GetStaticMetaType();
    GRAPHIC_FONT_DATA::GetStaticMetaType();
    GRAPHIC_INTERFACE_EFFECT::GetStaticMetaType();
    GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType();
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE::GetStaticMetaType();
    GRAPHIC_INTERFACE_SPRITE::GetStaticMetaType();
    GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GetStaticMetaType();
    GRAPHIC_LIGHTING_CALCULATOR::GetStaticMetaType();
    // These three evaluators, and two more further down, are entered here, unlike the evaluators
    // that wait for their first use.
    GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_RENDER_NODE::GetStaticMetaType();
    GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType();
    // Defining the bone's type asks for the type of its base, the spatial hierarchy node, so that
    // one is fetched as well although it has no line here. The hierarchy model on the next line
    // has the same base.
    GRAPHIC_BONE::GetStaticMetaType();
    // Registering this model's RenderNodeTable attribute itself asks for the type of the render
    // node reference array, which has the last line of the list.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL::GetStaticMetaType();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE::GetStaticMetaType();
    GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType();
    GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType();
    GRAPHIC_IRRADIANCE_SAMPLE_POINT::GetStaticMetaType();
    GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GetStaticMetaType();
    // The one post-process effect in the list; the box filter and the convolution filter are left
    // to their first use.
    GRAPHIC_GLOW_POST_PROCESS_EFFECT::GetStaticMetaType();
    // From here on come the 18 holder types: references, links, and arrays of them. They have
    // types of their own because attributes that hold such a value are described by the holder's
    // type, not by the type of the object held.
    GRAPHIC_1D_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_FONT_DATA_REF::GetStaticMetaType();
    GRAPHIC_FONT_REF::GetStaticMetaType();
    GRAPHIC_INDEX_BUFFER_REF::GetStaticMetaType();
    GRAPHIC_INTERFACE_OBJECT_LINK::GetStaticMetaType();
    GRAPHIC_INTERFACE_OBJECT_REF::GetStaticMetaType();
    GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType();
    // The item type goes before its array, here and in the three other pairs below.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF::GetStaticMetaType();
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY::GetStaticMetaType();
    GRAPHIC_VERTEX_BUFFER_REF::GetStaticMetaType();
    // The array's definition names this type as its item type, so the link is already entered when
    // the array asks for it.
    GRAPHIC_BONE_LINK::GetStaticMetaType();
    GRAPHIC_BONE_LINK_ARRAY::GetStaticMetaType();
    GRAPHIC_BONE_REF::GetStaticMetaType();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK::GetStaticMetaType();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY::GetStaticMetaType();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF::GetStaticMetaType();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY::GetStaticMetaType();
}
} // namespace

// The function is local to this source, so the registration is its only way in. It is filed as
// BUILD_GRAPHIC, with the names MEMORY and META given alongside.
REGISTER_MODULE_INIT(BuildGraphicTypes, "BUILD_GRAPHIC", "MEMORY META", "QOR_KERNEL");
