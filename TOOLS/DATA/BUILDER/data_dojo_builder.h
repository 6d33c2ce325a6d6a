#pragma once

#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone_ref.h"
#include "TOOLS/DATA/BUILDER/data_model_builder.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"

#include <string>
#include <vector>

class SPATIAL_PERSPECTIVE_CAMERA_INFO;

// Builds the arenas of the kinds from the engine's own classes and writes their files, with
// fresh "dojo" pools while it lives (see DATA_MODEL_BUILDER). Each kind's arena gives its
// geometry, its palette colours the floor, the mat, the contest area and the walls.
class DATA_DOJO_BUILDER
{
public:
    // The effect file that draws the arena: the texture times the vertex colour, unlit.
    static constexpr const char *EFFECT = "dojo_shader.fx";
    // The effect file that draws the crowd on the stands.
    static constexpr const char *CROWD_EFFECT = "animated_audience_shader.fx";
    // The effect file that draws the camera flash: its vertex colour, unlit.
    static constexpr const char *FLASH_EFFECT = "audience_flash_shader.fx";

    // Installs fresh "dojo" pools.
    DATA_DOJO_BUILDER(DATA_REPORT &report, const DATA_SKELETON &skeleton);

    // Writes the kind's region files "<kind>_dojo_graphic_region.bin" and
    // "<kind>_dojo_solid_region.bin" (saved by the region itself), those of its stands
    // "<kind>_dojo_public0" and "<kind>_dojo_public1", its flash file "<kind>_flash.txt", its
    // camera flight "<kind>_dojo_animated_camera.bin" and its probes' light files; false,
    // reported, on a failure.
    bool WriteKind(const DATA_DOJO_KIND &kind, DATA_GENERATED_FILE_TABLE &generated);
    // Writes the pools "dojo.shp" and "dojo.txp" of every kind written so far.
    bool WritePools(DATA_GENERATED_FILE_TABLE &generated) { return Models.WritePools(generated); }

    // The kind's zone: index 0, one cluster a texture in a box tree, its meshes stored plain
    // (centre 0, scale 1) and its probes.
    GRAPHIC_STATIC_ZONE_REF MakeZone(const DATA_DOJO_KIND &kind);
    // The kind's stand 0 or 1: the spectators of its tiers, one triangle each, in a zone of its
    // own whose one mesh the crowd effect draws.
    GRAPHIC_STATIC_ZONE_REF MakeStandZone(const DATA_DOJO_KIND &kind, INT32 stand_index);
    // The text of the arena's flash file: one "x,y,z" line per camera flash, at head height
    // over the tiers' seats.
    static std::string MakeFlashFileText(const DATA_DOJO_ARENA &arena);
    // The kind's camera flight: its arena's keys sampled 25 times a second.
    void MakeFlight(SPATIAL_PERSPECTIVE_CAMERA_INFO &flight, const DATA_DOJO_KIND &kind) const;
    // The probe at the place, lit by the arena's three lights and ambient colour, naming the
    // light file.
    static GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF
    MakeProbe(const DATA_DOJO_ARENA &arena, const MATH_VECTOR_3 &place, const std::string &file_name);
    // The text of a probe's light file: the three light colours, their directions in the file's
    // axes, the ambient colour.
    static std::string MakeProbeFileText(const GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe);
    // The name of the light file of the kind's probe.
    static std::string GetProbeFileName(const DATA_DOJO_KIND &kind, INT32 probe_index);

private:
    // Saves the region in a scratch folder through VIRTUAL_REGION::Save and files both files'
    // bytes, graphic first; false, reported, on a failure.
    bool SaveRegion(const GRAPHIC_STATIC_ZONE_REF &zone, const std::string &region_name,
                    DATA_GENERATED_FILE_TABLE &generated);

    DATA_REPORT &Report;
    DATA_MODEL_BUILDER Models;
    // A mesh hands its shaders back to the pool when it goes: the zones written live until the
    // pools are written.
    std::vector<GRAPHIC_STATIC_ZONE_REF> Zones;
};

// The kind's camera flash, made by the builder: a model whose root "flash_<kind>" holds a small
// star of light about its origin, facing both ways along Z, drawn by the flash effect.
GRAPHIC_DYNAMIC_MODEL_REF MakeFlashModel(DATA_MODEL_BUILDER &builder, const DATA_DOJO_KIND &kind);
// Writes each kind's flash "flash_<kind>_entity.bin" and the "audience" pools they draw from, so
// that loading an arena's regions reads none of the flashes' shaders; false, reported, on a
// failure.
bool WriteFlashModels(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                      const std::vector<DATA_DOJO_KIND> &kinds, DATA_GENERATED_FILE_TABLE &generated);
