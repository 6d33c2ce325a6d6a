/*
 * Holds the graphic debugging switches and counts as class-wide values and publishes them by name
 * to the meta system. The switches are plain flags that other code has to read for itself.
 * Wireframe is the exception: it also has a setter, which passes the choice on to the device at
 * once.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

bool GRAPHIC_PROFILER::DynamiclightOverdrawShown = false;
bool GRAPHIC_PROFILER::DynamiclightConeShown = false;
bool GRAPHIC_PROFILER::PortalRectanglesShown = false;
bool GRAPHIC_PROFILER::SolidTrianglesShown = false;
// Starts on, unlike the switches above: limiting visibility through portals is the normal state,
// and clearing the flag lifts it.
bool GRAPHIC_PROFILER::PortalsEnabled = true;
// Starts off to agree with solid filling; assigning the flag directly does not change the device's
// fill mode.
bool GRAPHIC_PROFILER::WireframeEnabled = false;
// Starts on as well, so clearing it is what changes the picture.
bool GRAPHIC_PROFILER::AllScissorTestsEnabled = true;
bool GRAPHIC_PROFILER::RenderAABBTreeEnabled = false;
bool GRAPHIC_PROFILER::RenderBonesEnabled = false;
bool GRAPHIC_PROFILER::ShowTriangleCountEnabled = false;
bool GRAPHIC_PROFILER::ShowVertexCountEnabled = false;
bool GRAPHIC_PROFILER::RedrawDynamicLightsEachFrameEnabled = false;
INT32 GRAPHIC_PROFILER::TriangleCount = 0;
INT32 GRAPHIC_PROFILER::VertexCount = 0;

void GRAPHIC_PROFILER::SetWireframeEnabled(const bool &it_is_enabled)
{
    // The switch is stored first and does not depend on a device; without one, no fill mode is
    // sent.
    WireframeEnabled = it_is_enabled;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
        device->SetRenderState(HOST_RENDER_STATE_FILL_MODE,
                               it_is_enabled ? HOST_FILL_WIREFRAME : HOST_FILL_SOLID);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PROFILER)

void GRAPHIC_PROFILER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PROFILER", sizeof(GRAPHIC_PROFILER), nullptr);
}

void GRAPHIC_PROFILER::RegisterMetaMembers(META_TYPE &type)
{
    META_METHOD *method = type.AddStaticMethod("SetWireframeEnabled", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_PROFILER::SetWireframeEnabled>(*method);
    // The parameter described here and the signature text must both agree with the C++ function,
    // which takes a const bool &. A change to the setter's parameter has to be made in all three
    // places.
    method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<bool>(), true, false, false));
    method->SetSignatureText("const bool &");
    // Pairs a published name with the flag's address, so that one loop can register all the
    // switches alike. A new switch needs its definition above and a row in this table.
    struct SWITCH
    {
        const char *Name;
        bool *Address;
    };
    const SWITCH switches[] = {{"DynamiclightOverdrawShown", &DynamiclightOverdrawShown},
                               {"DynamiclightConeShown", &DynamiclightConeShown},
                               {"PortalRectanglesShown", &PortalRectanglesShown},
                               {"SolidTrianglesShown", &SolidTrianglesShown},
                               {"PortalsEnabled", &PortalsEnabled},
                               {"WireframeEnabled", &WireframeEnabled},
                               {"AllScissorTestsEnabled", &AllScissorTestsEnabled},
                               {"RenderAABBTreeEnabled", &RenderAABBTreeEnabled},
                               {"RenderBonesEnabled", &RenderBonesEnabled},
                               {"ShowTriangleCountEnabled", &ShowTriangleCountEnabled},
                               {"ShowVertexCountEnabled", &ShowVertexCountEnabled},
                               {"RedrawDynamicLightsEachFrameEnabled", &RedrawDynamicLightsEachFrameEnabled}};
    // The meta system gets the flag's own address, not a copy of its value. For WireframeEnabled
    // that address reaches the flag alone; the method registered above is what also sends the fill
    // mode.
    for (const SWITCH &entry : switches)
        type.AddStaticAttribute(entry.Name, entry.Address, GetStaticMetaTypeOf<bool>(), "",
                                META_ATTRIBUTE_StaticField);
    // The counts are INT32, so they are registered apart from the table of bool flags.
    type.AddStaticAttribute("TriangleCount", &TriangleCount, GetStaticMetaTypeOf<INT32>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("VertexCount", &VertexCount, GetStaticMetaTypeOf<INT32>(), "",
                            META_ATTRIBUTE_StaticField);
}
