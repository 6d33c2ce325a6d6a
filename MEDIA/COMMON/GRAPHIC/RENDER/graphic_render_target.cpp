/*
 * Collects the render nodes of a frame, runs the pass list over them and keeps the cameras and
 * viewport they are drawn with. The usual order is Begin, AddRenderNode for the drawables,
 * RenderNodeTables, which also clears the frame, and End. Drawing state such as the world matrix
 * is read from the current target, which may be another object than the one whose tables are
 * drawn. The current target and the last viewport are shared by all targets through two file-level
 * variables.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Not owned. Null means that no target was made current by hand, and GetCurrentRenderTarget then
// falls back.
GRAPHIC_RENDER_TARGET *CurrentRenderTarget = nullptr;
MATH_VECTOR_4 ViewportRecord(0.0f, 0.0f, 0.0f, 0.0f);

// The target used before the graphic system made its main one.
GRAPHIC_RENDER_TARGET &GetStandingRenderTarget()
{
    // Made at the first call, not at program start, because the constructor needs the variable
    // stack table and the identity matrix to be ready.
    static GRAPHIC_RENDER_TARGET standing_target;
    return standing_target;
}

// The identifier of a viewport field's name in the variable stack table.
UINT16 GetViewportFieldIdentifier(const char *name)
{
    return VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name);
}

// A viewport value as the device takes it: through a real, truncated.
INT32 TruncateViewportValue(INT32 value)
{
    // With a 32-bit real, values up to 16777216 pass unchanged; 16777217 would come back as
    // 16777216.
    return INT32(REAL32(value));
}
} // namespace

GRAPHIC_RENDER_TARGET::GRAPHIC_RENDER_TARGET()
    : EyePosition(0.0f, 0.0f, 0.0f), CameraZoneIndex(NO_INDEX_VALUE), TableIndex(NO_INDEX_VALUE),
      CurrentPassIndex(0), ViewportXPixelIndex(GetViewportFieldIdentifier("viewport_x_pixel_index"), 0),
      ViewportYPixelIndex(GetViewportFieldIdentifier("viewport_y_pixel_index"), 0),
      ViewportXPixelCount(GetViewportFieldIdentifier("viewport_x_pixel_count"), 0),
      ViewportYPixelCount(GetViewportFieldIdentifier("viewport_y_pixel_count"), 0),
      WorldMatrix(MATH_MATRIX_4X4::Identity), CurrentDynamicLight(nullptr), StaticClusterTable(nullptr),
      ItDrawsStaticNodes(false), ZoneVertexCenter(0.0f, 0.0f, 0.0f), ZoneVertexScale(1.0f),
      TopCameraIndex(-1), PassCount(0)
{
    // Reset reads the camera index and the pass count, so the list above must set them first: -1
    // and 0 make both of its loops do nothing on a new object.
    Reset();
}

GRAPHIC_RENDER_TARGET::~GRAPHIC_RENDER_TARGET()
{
    ClearFrame();
    // The pushed cameras are bound to this target's viewport fields, so they must be unbound while
    // those fields still exist.
    while (TopCameraIndex >= 0)
        PopCamera();
    UserInterfaceArray.SetEmpty();
    // Otherwise GetCurrentRenderTarget would go on returning a destroyed object.
    if (CurrentRenderTarget == this)
        CurrentRenderTarget = nullptr;
}

void GRAPHIC_RENDER_TARGET::Reset()
{
    while (TopCameraIndex >= 0)
        PopCamera();
    SetViewport(0, 0, 0, 0);
    WorldMatrix = MATH_MATRIX_4X4::Identity;
    // Pass 0 is left out because the assignment below replaces it and drops the old reference.
    for (INT32 pass_index = 1; pass_index < PassCount; ++pass_index)
        PassArray[pass_index].Reset();
    PassArray[0] = new GRAPHIC_RENDER_PASS;
    PassCount = 1;
    CameraZoneIndex = NO_INDEX_VALUE;
    TableIndex = NO_INDEX_VALUE;
    CurrentPassIndex = 0;
    StaticClusterTable = nullptr;
    OpaqueNodeTable.SetBucketCount(1);
    TransparentNodeTable.SetBucketCount(1);
}

void GRAPHIC_RENDER_TARGET::AddUserInterface(GRAPHIC_USER_INTERFACE *user_interface)
{
    // The list is sorted at each insertion, so RenderUserInterfaces can simply draw in list order.
    UserInterfaceArray.AppendItem(GRAPHIC_USER_INTERFACE_REF(user_interface));
    GRAPHIC_USER_INTERFACE::SortByLayer(UserInterfaceArray);
}

void GRAPHIC_RENDER_TARGET::RemoveUserInterface(const GRAPHIC_USER_INTERFACE *user_interface)
{
    GRAPHIC_USER_INTERFACE::RemoveFirst(UserInterfaceArray, user_interface);
}

GRAPHIC_USER_INTERFACE *GRAPHIC_RENDER_TARGET::FindUserInterface(const PRIMITIVE_TEXT &name) const
{
    return GRAPHIC_USER_INTERFACE::FindByName(UserInterfaceArray, name).Get();
}

void GRAPHIC_RENDER_TARGET::RenderUserInterfaces() const
{
    GRAPHIC_USER_INTERFACE::RenderAll(UserInterfaceArray);
}

void GRAPHIC_RENDER_TARGET::SetViewport(INT32 x, INT32 y, INT32 width, INT32 height)
{
    ViewportXPixelIndex.SetValue(x);
    ViewportYPixelIndex.SetValue(y);
    ViewportXPixelCount.SetValue(width);
    ViewportYPixelCount.SetValue(height);
}

void GRAPHIC_RENDER_TARGET::PushCamera(SPATIAL_CAMERA *camera)
{
    // The top index is one less than the number of cameras: with 5 places, a push at top index 4
    // is refused. The plain test after the check is what protects the array.
    VALIDATE(TopCameraIndex + 1 < CAMERA_STACK_CAPACITY);
    if (TopCameraIndex + 1 >= CAMERA_STACK_CAPACITY)
        return;
    // A null camera takes a place too, so each accepted push still needs its pop; GetTopCamera
    // then returns null although the stack isn't empty.
    CameraStack[++TopCameraIndex] = camera;
    if (camera == nullptr)
        return;
    camera->BindViewportXPixelCount(ViewportXPixelCount);
    camera->BindViewportYPixelCount(ViewportYPixelCount);
}

void GRAPHIC_RENDER_TARGET::PopCamera()
{
    VALIDATE(TopCameraIndex >= 0);
    if (TopCameraIndex < 0)
        return;
    // The camera gets its default sizes back before the stack's reference is dropped, as that may
    // be the last one.
    SPATIAL_CAMERA *camera = CameraStack[TopCameraIndex].Get();
    if (camera != nullptr)
    {
        camera->UseDefaultViewportXPixelCount();
        camera->UseDefaultViewportYPixelCount();
    }
    CameraStack[TopCameraIndex--].Reset();
}

SPATIAL_CAMERA *GRAPHIC_RENDER_TARGET::GetTopCamera() const
{
    return TopCameraIndex >= 0 ? CameraStack[TopCameraIndex].Get() : nullptr;
}

void GRAPHIC_RENDER_TARGET::UpdateTopCamera()
{
    if (SPATIAL_CAMERA *camera = GetTopCamera())
        camera->UpdateMatrices();
}

void GRAPHIC_RENDER_TARGET::Begin()
{
    const INT32 x = TruncateViewportValue(ViewportXPixelIndex.GetValue());
    const INT32 y = TruncateViewportValue(ViewportYPixelIndex.GetValue());
    const INT32 width = TruncateViewportValue(ViewportXPixelCount.GetValue());
    const INT32 height = TruncateViewportValue(ViewportYPixelCount.GetValue());
    // When the push is refused, the recorded viewport and the cached states must stay as they are,
    // since the device still has the earlier viewport.
    if (!GRAPHIC_SYSTEM::PushViewport(x, y, width, height))
        return;
    ViewportRecord = MATH_VECTOR_4(REAL32(x), REAL32(y), REAL32(width), REAL32(height));
    InvalidateCachedDeviceStates();
}

void GRAPHIC_RENDER_TARGET::End()
{
    GRAPHIC_SYSTEM::PopViewport();
}

MATH_MATRIX_4X4 GRAPHIC_RENDER_TARGET::GetDrawnWorldMatrix() const
{
    if (!ItDrawsStaticNodes)
        return WorldMatrix;
    // The decompression is the left factor because it has to act first: stored positions go to
    // object space, then through the world matrix.
    MATH_MATRIX_4X4 drawn;
    drawn.Multiply(GetZoneDecompressionMatrix(), WorldMatrix);
    return drawn;
}

MATH_MATRIX_4X4 GRAPHIC_RENDER_TARGET::GetZoneDecompressionMatrix() const
{
    // The scale must not be 0. The centre sits in the last row, as positions are multiplied as row
    // vectors: with scale 4 and centre X 100, a stored x of 20 becomes 20 / 4 + 100 = 105.
    MATH_MATRIX_4X4 decompression = MATH_MATRIX_4X4::Identity;
    const REAL32 one_over_scale = 1.0f / ZoneVertexScale;
    decompression.Element[0][0] = one_over_scale;
    decompression.Element[1][1] = one_over_scale;
    decompression.Element[2][2] = one_over_scale;
    decompression.Element[3][0] = ZoneVertexCenter.X;
    decompression.Element[3][1] = ZoneVertexCenter.Y;
    decompression.Element[3][2] = ZoneVertexCenter.Z;
    return decompression;
}

void GRAPHIC_RENDER_TARGET::AddRenderNode(GRAPHIC_RENDER_NODE &node)
{
    const GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(node.GetDrawable());
    // Whatever has no mesh or no shader counts as opaque and so needs no depth and no camera.
    if (mesh == nullptr || mesh->Shader.IsNull() || !mesh->Shader->HasBlending())
    {
        OpaqueNodeTable.InsertNode(node);
        return;
    }
    // Taken from the current target, not from this one, so the target being drawn must be current,
    // with its camera pushed, before blended nodes are added.
    const SPATIAL_CAMERA *camera = GetCurrentRenderTarget().GetTopCamera();
    VALIDATE(camera != nullptr);
    if (camera != nullptr)
    {
        const GEOMETRIC_PLANE &near_plane = camera->Frustum.GetValue().PlaneArray[0];
        // The signed distance of the sphere's centre from the near plane, one value for the whole
        // mesh: a centre 35 along the normal and a plane at 10 give 25, and a centre behind the
        // plane gives a negative depth.
        node.DepthFromCamera =
            near_plane.Normal.GetDotProduct(mesh->RootBoundingSphere.Center) - near_plane.OriginDistance;
    }
    // Reached without a camera as well: the node is still drawn, sorted by whatever depth it
    // already held.
    TransparentNodeTable.InsertNode(node);
}

void GRAPHIC_RENDER_TARGET::RenderNodeTables()
{
    GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    // Everything opaque comes before anything blended, because blending mixes with the colours
    // already in the target.
    RenderStaticWithEveryPass(true);
    RenderTableWithEveryPass(OpaqueNodeTable);
    // Set again because drawing the opaque nodes may have left the matrix of the last drawable,
    // and the static world must start from the identity.
    GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    RenderStaticWithEveryPass(false);
    RenderTableWithEveryPass(TransparentNodeTable);
    ClearFrame();
}

void GRAPHIC_RENDER_TARGET::ClearFrame()
{
    OpaqueNodeTable.Clear();
    TransparentNodeTable.Clear();
    if (StaticClusterTable != nullptr)
        GRAPHIC_STATIC_CLUSTER_TABLE::Release(*StaticClusterTable);
    // Cleared so that a second ClearFrame, such as the destructor's after RenderNodeTables,
    // doesn't give the same table back twice.
    StaticClusterTable = nullptr;
    for (INT32 pass_index = 1; pass_index < PassCount; ++pass_index)
        PassArray[pass_index].Reset();
    // Pass 0 outlives the frame; passes from AddRenderPass don't and must be added again for each
    // frame.
    PassCount = 1;
}

void GRAPHIC_RENDER_TARGET::AddRenderPass(GRAPHIC_RENDER_PASS *pass)
{
    // Pass 0 already takes one of the 20 places, so 19 more fit in a frame.
    VALIDATE(PassCount < PASS_CAPACITY);
    if (PassCount >= PASS_CAPACITY)
        return;
    PassArray[PassCount++] = pass;
}

void GRAPHIC_RENDER_TARGET::SetFirstPass(GRAPHIC_RENDER_PASS *pass)
{
    // The pass count isn't touched, as Reset has already counted pass 0. The pass stays through
    // ClearFrame, but the next Reset replaces it with a plain one. A null pass leaves the place
    // empty, and the drawing loops skip it.
    PassArray[0] = pass;
    if (pass != nullptr)
        pass->Initialize();
}

void GRAPHIC_RENDER_TARGET::CopyRenderSettings(const GRAPHIC_RENDER_TARGET &other)
{
    EyePosition = other.EyePosition;
    CameraZoneIndex = other.CameraZoneIndex;
    TableIndex = other.TableIndex;
    WorldMatrix = other.WorldMatrix;
    CurrentDynamicLight = other.CurrentDynamicLight;
    ItDrawsStaticNodes = other.ItDrawsStaticNodes;
    ZoneVertexCenter = other.ZoneVertexCenter;
}

void GRAPHIC_RENDER_TARGET::CopyRenderSetup(const GRAPHIC_RENDER_TARGET &other)
{
    CopyRenderSettings(other);
    // All places are copied, not just those in use, so no old camera stays referenced above the
    // new top. This goes past PushCamera: the cameras are shared and not bound to this target's
    // viewport fields.
    for (INT32 camera_index = 0; camera_index < CAMERA_STACK_CAPACITY; ++camera_index)
        CameraStack[camera_index] = other.CameraStack[camera_index];
    TopCameraIndex = other.TopCameraIndex;
    // Copies the present values; later changes to the other target's viewport don't follow.
    SetViewport(other.ViewportXPixelIndex.GetValue(), other.ViewportYPixelIndex.GetValue(),
                other.ViewportXPixelCount.GetValue(), other.ViewportYPixelCount.GetValue());
    // Copying the unused places too replaces any passes this target held beyond the other's count.
    for (INT32 pass_index = 0; pass_index < PASS_CAPACITY; ++pass_index)
        PassArray[pass_index] = other.PassArray[pass_index];
    PassCount = other.PassCount;
    StaticClusterTable = other.StaticClusterTable;
}

void GRAPHIC_RENDER_TARGET::RenderTableWithEveryPass(GRAPHIC_RENDER_NODE_TABLE &table)
{
    for (INT32 pass_index = 0; pass_index < PassCount; ++pass_index)
    {
        // The index is the place in the list and counts empty places: with pass 1 empty out of
        // three, the passes run as 0 and 2. A pass goes through the whole table before the next
        // one starts.
        CurrentPassIndex = pass_index;
        if (GRAPHIC_RENDER_PASS *pass = PassArray[pass_index].Get())
            pass->RenderNodes(table);
    }
}

void GRAPHIC_RENDER_TARGET::RenderStaticWithEveryPass(bool it_is_opaque)
{
    // Leaving here keeps CurrentPassIndex at its former value, as no pass has run.
    if (StaticClusterTable == nullptr || !StaticClusterTable->HasClusters())
        return;
    for (INT32 pass_index = 0; pass_index < PassCount; ++pass_index)
    {
        CurrentPassIndex = pass_index;
        GRAPHIC_RENDER_PASS *pass = PassArray[pass_index].Get();
        if (pass == nullptr)
            continue;
        if (it_is_opaque)
            pass->RenderStaticOpaque(*StaticClusterTable);
        else
            pass->RenderStaticTransparent(*StaticClusterTable);
    }
}

const MATH_VECTOR_4 &GRAPHIC_RENDER_TARGET::GetViewport()
{
    // The reference is to the shared record, which the next successful Begin of any target
    // overwrites; a caller that needs the value for longer must copy it.
    return ViewportRecord;
}

GRAPHIC_RENDER_TARGET &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget()
{
    if (CurrentRenderTarget != nullptr)
        return *CurrentRenderTarget;
    // Asked anew at each call, so the answer follows the graphic system's current view as long as
    // no target is set by hand.
    GRAPHIC_RENDER_TARGET *view_target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    return view_target != nullptr ? *view_target : GetStandingRenderTarget();
}

GRAPHIC_RENDER_TARGET *GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target)
{
    // The result lets calls nest: setting A returns null, then setting B returns A; passing back A
    // and then null restores each earlier state. The target isn't kept alive by being current.
    GRAPHIC_RENDER_TARGET *previous_target = CurrentRenderTarget;
    CurrentRenderTarget = target;
    return previous_target;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_TARGET)

void GRAPHIC_RENDER_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_TARGET", sizeof(GRAPHIC_RENDER_TARGET),
                        META_OBJECT::GetStaticMetaType());
}
