#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "KERNEL/COMMON/VARIABLE/variable_integer.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_opaque_node_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_node_table.h"

class GRAPHIC_DYNAMIC_LIGHT;
class GRAPHIC_STATIC_CLUSTER_TABLE;
class SPATIAL_CAMERA;

// A place a scene is drawn into: the screen's main target (slot 0 of the graphic system's
// render-target table), a split-screen view or a render-to-texture target. Each frame drawables
// add render nodes, which the target keeps in an opaque table grouped by shader and a
// transparent table ordered by depth; RenderNodeTables runs the pass list over both and empties
// them. The top camera of the stack is the camera the target draws with; the viewport is four
// named integer fields, which the pushed cameras' projections follow.
class GRAPHIC_RENDER_TARGET : public META_OBJECT
{
public:
    // The number of cameras the stack holds.
    static constexpr INT32 CAMERA_STACK_CAPACITY = 5;
    // The number of passes the list holds.
    static constexpr INT32 PASS_CAPACITY = 20;
    // The camera zone index and table index that name nothing.
    static constexpr INT32 NO_INDEX_VALUE = INT32(0x80000000u);

    // Where the view is drawn from.
    MATH_VECTOR_3 EyePosition;
    // The static zone the camera is in; NO_INDEX_VALUE for none.
    INT32 CameraZoneIndex;
    // The target's slot in the graphic system's render-target table; NO_INDEX_VALUE for none.
    INT32 TableIndex;
    // The index of the pass being run.
    INT32 CurrentPassIndex;
    // The left and top pixel of the viewport and its width and height, named
    // "viewport_x_pixel_index", "viewport_y_pixel_index", "viewport_x_pixel_count" and
    // "viewport_y_pixel_count".
    VARIABLE_INTEGER ViewportXPixelIndex;
    VARIABLE_INTEGER ViewportYPixelIndex;
    VARIABLE_INTEGER ViewportXPixelCount;
    VARIABLE_INTEGER ViewportYPixelCount;
    // The object-to-world matrix of the drawable being drawn; the identity between drawables.
    MATH_MATRIX_4X4 WorldMatrix;
    // The dynamic light whose shadow map is being drawn; not owned.
    GRAPHIC_DYNAMIC_LIGHT *CurrentDynamicLight;
    GRAPHIC_OPAQUE_NODE_TABLE OpaqueNodeTable;
    GRAPHIC_TRANSPARENT_NODE_TABLE TransparentNodeTable;
    // The static world's visibility result of the frame; null when none.
    GRAPHIC_STATIC_CLUSTER_TABLE *StaticClusterTable;
    // True while a pass draws static-world nodes, false while it draws render nodes.
    bool ItDrawsStaticNodes;
    // The vertex centre and scale of the static zone being drawn.
    MATH_VECTOR_3 ZoneVertexCenter;
    REAL32 ZoneVertexScale;

    // No camera, the viewport fields named, one bucket per table, one plain pass (Reset).
    GRAPHIC_RENDER_TARGET();
    GRAPHIC_RENDER_TARGET(const GRAPHIC_RENDER_TARGET &) = delete;
    GRAPHIC_RENDER_TARGET &operator=(const GRAPHIC_RENDER_TARGET &) = delete;
    // Clears the frame, pops every camera left on the stack and releases the user interfaces.
    ~GRAPHIC_RENDER_TARGET() override;

    // No camera, an empty viewport, the identity world matrix, one new plain pass, no zone, no
    // table slot, pass index 0, no cluster table, one bucket per table.
    void Reset();
    // Sets the four viewport fields; each one that changes is marked changed.
    void SetViewport(INT32 x, INT32 y, INT32 width, INT32 height);

    // Pushes the camera, keeping a reference, and binds its viewport width and height to the
    // target's; a full stack reports the check and keeps its cameras.
    void PushCamera(SPATIAL_CAMERA *camera);
    // Gives the top camera its own viewport size back and releases it; an empty stack reports
    // the check.
    void PopCamera();
    // Returns the top camera, null when the stack is empty.
    SPATIAL_CAMERA *GetTopCamera() const;
    // Returns the index of the top camera, -1 when the stack is empty.
    INT32 GetTopCameraIndex() const { return TopCameraIndex; }
    // Lets the top camera recompute its matrices; nothing without a camera.
    void UpdateTopCamera();
    // Returns the world matrix of what is drawn: while static-world nodes are drawn, the zone's
    // decompression of stored positions (p / scale + centre) followed by the world matrix.
    MATH_MATRIX_4X4 GetDrawnWorldMatrix() const;
    // Returns the zone's decompression of stored positions: p / scale + centre.
    MATH_MATRIX_4X4 GetZoneDecompressionMatrix() const;

    // Pushes the viewport (truncated) on the graphic system's viewport stack, sets it on the
    // device with depth 0 to 1, keeps it for GetViewport and forgets the bound-object
    // identifiers; a full viewport stack reports the check and changes nothing.
    virtual void Begin();
    // Pops the viewport stack and sets the viewport below again.
    virtual void End();
    // Files the node: into the transparent table, at its depth from the current target's top
    // camera, when its drawable's shader blends; into the opaque table otherwise.
    virtual void AddRenderNode(GRAPHIC_RENDER_NODE &node);
    // Runs every pass over the static world's opaque zones and the opaque table, then over the
    // transparent ones, then clears the frame.
    virtual void RenderNodeTables();
    // Empties both tables, gives back the cluster table and keeps only pass 0.
    void ClearFrame();

    // Appends a pass for this frame; a full list reports the check and keeps its passes.
    void AddRenderPass(GRAPHIC_RENDER_PASS *pass);
    // Makes the pass the target's own pass 0 and initializes it once.
    void SetFirstPass(GRAPHIC_RENDER_PASS *pass);
    // Returns the number of passes in use.
    INT32 GetPassCount() const { return PassCount; }
    // Returns the pass of the index.
    GRAPHIC_RENDER_PASS *GetPass(INT32 pass_index) const { return PassArray[pass_index].Get(); }

    // Copies what the drawing reads of the other target: eye position, camera zone, table
    // index, world matrix, current dynamic light, static-drawing flag and zone vertex centre.
    void CopyRenderSettings(const GRAPHIC_RENDER_TARGET &other);
    // Makes the target draw what the other draws: the settings, the cameras, the viewport, the
    // passes and the cluster table.
    void CopyRenderSetup(const GRAPHIC_RENDER_TARGET &other);

    // Appends the interface, keeping a reference, then sorts the target's interfaces by layer,
    // keeping the order of equal layers.
    void AddUserInterface(GRAPHIC_USER_INTERFACE *user_interface);
    // Removes the first entry that is this interface; nothing when it is absent.
    void RemoveUserInterface(const GRAPHIC_USER_INTERFACE *user_interface);
    // The first of the target's interfaces whose name is the text (same length, same bytes);
    // null when none.
    GRAPHIC_USER_INTERFACE *FindUserInterface(const PRIMITIVE_TEXT &name) const;
    // Draws the target's interfaces in list order.
    void RenderUserInterfaces() const;

    // Returns the viewport of the last Begin of any target: left, top, width, height.
    static const MATH_VECTOR_4 &GetViewport();
    // Returns the current render target: the one made current, else the target of the graphic
    // system's current view, else (before the graphic system started) a standing target.
    static GRAPHIC_RENDER_TARGET &GetCurrentRenderTarget();
    // Makes the target current (null: the graphic system's again) and returns the one made
    // current before, null when none was.
    static GRAPHIC_RENDER_TARGET *SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target);

    META_DECLARE_CLASS()

private:
    SPATIAL_CAMERA_REF CameraStack[CAMERA_STACK_CAPACITY];
    INT32 TopCameraIndex;
    GRAPHIC_RENDER_PASS_REF PassArray[PASS_CAPACITY];
    INT32 PassCount;
    // The interfaces drawn at the end of the target, sorted by layer.
    PRIMITIVE_ARRAY_OF_<GRAPHIC_USER_INTERFACE_REF> UserInterfaceArray;

    // Runs the node drawing of every pass over the table, each pass's index made current.
    void RenderTableWithEveryPass(GRAPHIC_RENDER_NODE_TABLE &table);
    // Runs the static drawing of every pass when the cluster table collected clusters.
    void RenderStaticWithEveryPass(bool it_is_opaque);
};
