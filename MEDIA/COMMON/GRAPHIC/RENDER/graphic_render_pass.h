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
    // Draws the opaque static meshes of every visible zone of the table.
    virtual void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table);
    // Draws the transparent static meshes of every visible zone of the table.
    virtual void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table);

    // Draws the table's nodes through the drawer: the world matrix set as RenderNodes does, the
    // drawable's processor-written vertices updated, then the drawer's Draw (not static).
    void RenderNodesWithDrawer(GRAPHIC_RENDER_NODE_TABLE &table, GRAPHIC_RENDER_PASS_DRAWER &drawer);

    // Switches the device's scissor test off: only when the cache says it is on while
    // AllScissorTestsEnabled is on, always when that switch is off.
    static void TurnScissorTestOff();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the plain pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Walks the visible zones: the static-drawing flag raised, each zone's vertex centre and
    // scale copied into the current target, the flag cleared at the end.
    static void VisitStaticZones(GRAPHIC_STATIC_CLUSTER_TABLE &table);
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_PASS> GRAPHIC_RENDER_PASS_REF;
