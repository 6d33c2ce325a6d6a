#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

class GRAPHIC_RENDER_NODE_TABLE;
class GRAPHIC_RENDER_PASS_DRAWER;
class GRAPHIC_STATIC_CLUSTER_TABLE;

// One way of drawing a render target's content. The plain pass, which every target holds as its
// pass 0, draws each node's drawable with the drawable's own shader; the other passes draw the
// same content again their own way.
class GRAPHIC_RENDER_PASS : public META_OBJECT
{
public:
    // Counts 0.
    GRAPHIC_RENDER_PASS();
    ~GRAPHIC_RENDER_PASS() override = default;

    // Builds what the pass needs; answers whether it could. The plain pass needs nothing.
    virtual bool Initialize() { return true; }
    // Draws the table's nodes in its order, each drawable placed by its transform into the
    // current target's world matrix and drawn with its own shader.
    virtual void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table);
    // Draws the opaque static meshes of every visible zone of the table, each zone inside its
    // scissor rectangle with its vertex centre and scale in the current target, the target's
    // static-drawing flag raised meanwhile.
    virtual void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table);
    // The same for the transparent static meshes.
    virtual void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table);

    // Draws the table's nodes through the drawer: the world matrix set as RenderNodes does, the
    // drawable's processor-written vertices updated, then the drawer's Draw (not static).
    void RenderNodesWithDrawer(GRAPHIC_RENDER_NODE_TABLE &table, GRAPHIC_RENDER_PASS_DRAWER &drawer);
    // Walks the opaque (or transparent) static meshes of the table's zones as RenderStaticOpaque
    // does, handing each to the drawer's Draw as static; then turns the scissor test off.
    void RenderStaticWithDrawer(GRAPHIC_STATIC_CLUSTER_TABLE &table, GRAPHIC_RENDER_PASS_DRAWER &drawer,
                                bool it_is_opaque);

    // Switches the device's scissor test off: only when the cache says it is on while
    // AllScissorTestsEnabled is on, always when that switch is off.
    static void TurnScissorTestOff();
    // Switches it on: only when the cache says it is off while AllScissorTestsEnabled is on;
    // with that switch off the device is told off, as always.
    static void TurnScissorTestOn();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the plain pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Walks the meshes of the visible zones' opaque or transparent tables: the static-drawing
    // flag raised, each zone's scissor rectangle applied and its vertex centre and scale copied
    // into the current target before its meshes go to the draw, the flag cleared at the end.
    template <typename DRAW>
    static void VisitStaticZones(GRAPHIC_STATIC_CLUSTER_TABLE &table, bool it_is_opaque, const DRAW &draw);
    // Sets the scissor-test state through the cache (see TurnScissorTestOff).
    static void SetScissorTest(bool it_is_on);
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_PASS> GRAPHIC_RENDER_PASS_REF;
