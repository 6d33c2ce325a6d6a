#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The graphic system's debugging switches, all class-wide.
class GRAPHIC_PROFILER : public META_OBJECT
{
public:
    static bool DynamiclightOverdrawShown;
    static bool DynamiclightConeShown;
    static bool PortalRectanglesShown;
    static bool SolidTrianglesShown;
    // Visibility is limited through portals.
    static bool PortalsEnabled;
    // Triangles are drawn as lines; see SetWireframeEnabled.
    static bool WireframeEnabled;
    // The scissor tests of render targets, fonts and world regions are on.
    static bool AllScissorTestsEnabled;
    static bool RenderAABBTreeEnabled;
    static bool RenderBonesEnabled;
    // The triangle and vertex counts are logged every three seconds.
    static bool ShowTriangleCountEnabled;
    static bool ShowVertexCountEnabled;
    static bool RedrawDynamicLightsEachFrameEnabled;
    // The counts of the frame, cleared at its start; nothing adds to them.
    static INT32 TriangleCount;
    static INT32 VertexCount;

    // Stores the switch and sends the fill mode: wireframe (2) when on, solid (3) when off.
    static void SetWireframeEnabled(const bool &it_is_enabled);

    META_DECLARE_CLASS()
    // Registers the static attributes and SetWireframeEnabled.
    static void RegisterMetaMembers(META_TYPE &type);
};
