/*
 * Asks the listed types of the variable library for their meta types, one after another, from a
 * single function handed to the module table. The returned types are dropped, so the calls matter
 * only for what they do on the way, which is to get each type built during module initialization
 * instead of at some later first use. A new variable class joins in with an include above and a
 * line in the function.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_name.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"
#include "KERNEL/COMMON/VARIABLE/variable_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_angulation.h"
#include "KERNEL/COMMON/VARIABLE/variable_axis.h"
#include "KERNEL/COMMON/VARIABLE/variable_axis_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_bool.h"
#include "KERNEL/COMMON/VARIABLE/variable_box.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "KERNEL/COMMON/VARIABLE/variable_cone.h"
#include "KERNEL/COMMON/VARIABLE/variable_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/variable_integer.h"
#include "KERNEL/COMMON/VARIABLE/variable_matrix_3x3.h"
#include "KERNEL/COMMON/VARIABLE/variable_observer_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_orthographic_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_perspective_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_plane_frustum.h"
#include "KERNEL/COMMON/VARIABLE/variable_quaternion.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_velocity.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotor.h"
#include "KERNEL/COMMON/VARIABLE/variable_sphere.h"
#include "KERNEL/COMMON/VARIABLE/variable_test_node.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation_velocity.h"
#include "KERNEL/COMMON/VARIABLE/variable_vector_4.h"

namespace
{
// Builds the types of the variable library; the field instances come with the typed variables.
void BuildVariableTypes()
{
    // The clock's DefineMetaType asks REPLAYING_OBJECT for its meta type to pass it as the base,
    // so a base class can be reached from here without a line of its own. VARIABLE_HIERARCHY_NODE
    // does the same with META_OBJECT.
    VARIABLE_CLOCK::GetStaticMetaType();
    // This class has no include of its own above; its declaration arrives through the headers of
    // the typed fields.
    VARIABLE_FIELD::GetStaticMetaType();
    VARIABLE_HIERARCHY_NODE::GetStaticMetaType();
    VARIABLE_MOTION::GetStaticMetaType();
    VARIABLE_MOTION_COMPRESSION::GetStaticMetaType();
    VARIABLE_MOTION_EVENT::GetStaticMetaType();
    VARIABLE_NAME::GetStaticMetaType();
    VARIABLE_TEST_NODE::GetStaticMetaType();
    VARIABLE_BOX::GetStaticMetaType();
    VARIABLE_CONE::GetStaticMetaType();
    VARIABLE_PLANE_FRUSTUM::GetStaticMetaType();
    VARIABLE_RECTANGLE::GetStaticMetaType();
    VARIABLE_SPHERE::GetStaticMetaType();
    VARIABLE_ANGLE::GetStaticMetaType();
    VARIABLE_ANGULATION::GetStaticMetaType();
    VARIABLE_AXIS::GetStaticMetaType();
    VARIABLE_AXIS_ANGLE::GetStaticMetaType();
    VARIABLE_MATRIX_3X3::GetStaticMetaType();
    VARIABLE_OBSERVER_MATRIX::GetStaticMetaType();
    VARIABLE_ORTHOGRAPHIC_MATRIX::GetStaticMetaType();
    VARIABLE_PERSPECTIVE_MATRIX::GetStaticMetaType();
    // Declared through another of the included headers, so removing an include that looks
    // unrelated can break this line.
    VARIABLE_PROJECTION_MATRIX::GetStaticMetaType();
    VARIABLE_QUATERNION::GetStaticMetaType();
    VARIABLE_ROTATION::GetStaticMetaType();
    VARIABLE_ROTATION_MATRIX::GetStaticMetaType();
    VARIABLE_ROTATION_VELOCITY::GetStaticMetaType();
    VARIABLE_ROTOR::GetStaticMetaType();
    VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType();
    VARIABLE_TRANSLATION::GetStaticMetaType();
    VARIABLE_TRANSLATION_VELOCITY::GetStaticMetaType();
    VARIABLE_VECTOR_4::GetStaticMetaType();
    VARIABLE_BOOL::GetStaticMetaType();
    VARIABLE_INTEGER::GetStaticMetaType();
    VARIABLE_REAL::GetStaticMetaType();
    VARIABLE_MOTION_EVENT_ARRAY::GetStaticMetaType();
    VARIABLE_MOTION_REF::GetStaticMetaType();
}
} // namespace

// The function has internal linkage, so its registration must stay in this source file. The macro
// receives the function itself and does not call it at this point.
REGISTER_MODULE_INIT(BuildVariableTypes, "BUILD_VARIABLE", "MEMORY META", "QOR_KERNEL");
