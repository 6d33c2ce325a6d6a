/*
 * Loads each arena kind's region, stands, flash and camera flight through the engine's own loaders
 * and compares them with the arena's description. Check drives the work: it opens fresh model
 * pools, then walks the kinds and hands each loaded object to a helper. The helpers append fault
 * texts to a list, which Check files in the report under the name of the file at fault;
 * CheckProbeFiles writes to the report itself, since each probe has its own file. Triangles add up
 * over the region and both stands before the budget is compared. Pending engine errors are cleared
 * after loads, so that they do not outlive the check that met them.
 */
#include "TOOLS/DATA/CHECKER/data_dojo_checker.h"

#include "COMMON/PRESENTATION/game_audience_crowd.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "TOOLS/DATA/CHECKER/data_effect_checker.h"
#include "TOOLS/DATA/CHECKER/data_model_checker.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <algorithm>
#include <cmath>

namespace
{
// The rotation applied to the vector.
MATH_VECTOR_3 Rotate(const MATH_ROTATION &q, const MATH_VECTOR_3 &v)
{
    // Expands the product q * v * conjugate(q) without building a matrix, which is right only for
    // a quaternion of unit length. For a quarter turn about Y, q = (0, 0.7071, 0, W 0.7071), and v
    // = (0, 0, 1): t is (1.4142, 0, 0), t * W is (1, 0, 0), axis x t is (0, 0, -1), and the sum is
    // (1, 0, 0).
    const MATH_VECTOR_3 axis(q.X, q.Y, q.Z);
    const MATH_VECTOR_3 t = axis.GetCrossProduct(v) * 2.0f;
    return v + t * q.W + axis.GetCrossProduct(t);
}

// Tells whether the box holds the point, give or take a millimetre.
bool Holds(const GEOMETRIC_BOX &box, const MATH_VECTOR_3 &point)
{
    // The margin widens the box on each side, so a point lying on a face is not refused for a
    // rounding error. With a maximum X of 10, 10.0005 is held and 10.002 is not.
    constexpr REAL32 MARGIN = 0.001f;
    return point.X >= box.Minimum.X - MARGIN && point.X <= box.Maximum.X + MARGIN &&
           point.Y >= box.Minimum.Y - MARGIN && point.Y <= box.Maximum.Y + MARGIN &&
           point.Z >= box.Minimum.Z - MARGIN && point.Z <= box.Maximum.Z + MARGIN;
}

// The triangles of the zone's meshes.
INT32 CountTriangles(const GRAPHIC_STATIC_ZONE &zone)
{
    INT32 count = 0;
    // A zone without a tree counts as empty here; CheckZone and CheckStandZone report the missing
    // tree as a fault.
    if (zone.BoxTree.IsNull())
        return 0;
    const SPATIAL_STATIC_CLUSTER_REF_ARRAY &clusters = zone.BoxTree->StaticClusterTable;
    for (INT32 index = 0; index < clusters.GetItemCount(); ++index)
    {
        // The table is typed for a base cluster, so the null test and the type test must both come
        // before the cast below. Clusters of another kind add nothing to the count.
        if (clusters[index].IsNull() ||
            !clusters[index]->GetMetaType()->IsKindOf(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()))
            continue;
        const GRAPHIC_STATIC_CLUSTER &cluster = static_cast<const GRAPHIC_STATIC_CLUSTER &>(*clusters[index]);
        // Render vertices are taken as a triangle list, three to a triangle: a mesh of 36 counts
        // as 12. The division drops a remainder.
        for (INT32 mesh = 0; mesh < cluster.MeshTable.GetItemCount(); ++mesh)
            if (!cluster.MeshTable[mesh].IsNull())
                count += cluster.MeshTable[mesh]->RenderVertexCount / 3;
    }
    return count;
}

// Appends the faults of the zone of the kind's region.
void CheckZone(std::vector<std::string> &faults, const GRAPHIC_STATIC_ZONE &zone, const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    // The name, index and scale faults are gathered without returning, so one run shows them all.
    if (std::string(zone.ZoneIdentifier.GetCharacters()) != kind.Name + "_dojo")
        faults.push_back(std::string("the zone is named ") + zone.ZoneIdentifier.GetCharacters());
    if (zone.ZoneIndex != 0)
        faults.push_back("the zone's index is not 0");
    if (zone.ZoneVertexScale == 0.0f)
        faults.push_back("the zone's vertex scale is 0");
    // The tests run from left to right, each needing the one before it. The return is needed
    // because everything below reads the tree; the probe count is then not compared either.
    if (zone.BoxTree.IsNull() || !zone.BoxTree->HasRootNode() || !zone.BoxTree->IsWellFormed())
    {
        faults.push_back("the zone has no box tree over its clusters");
        return;
    }
    const GEOMETRIC_BOX &root = zone.BoxTree->GetRootBox();
    // The hall is centred on the origin in X and Z, and reaches from the ground height up to
    // Hall.Y. Two opposite corners are enough, since a box along the axes that holds both holds
    // all between them. A hall 20 wide and 30 deep gives corners at X -10 and 10, Z -15 and 15.
    const MATH_VECTOR_3 half = arena.Hall * 0.5f;
    if (!Holds(root, MATH_VECTOR_3(-half.X, arena.GetGroundHeight(), -half.Z)) ||
        !Holds(root, MATH_VECTOR_3(half.X, arena.Hall.Y, half.Z)))
        faults.push_back("the box tree's root box does not hold the hall");
    // The camera is filed in the zone only where the root box holds it.
    for (const DATA_DOJO_FLIGHT_KEY &key : arena.Flight)
        if (!Holds(root, key.Eye))
        {
            // One fault stands for the whole flight; without the break each key outside would
            // repeat the same text.
            faults.push_back("the box tree's root box does not hold the camera's flight");
            break;
        }
    const SPATIAL_STATIC_CLUSTER_REF_ARRAY &clusters = zone.BoxTree->StaticClusterTable;
    for (INT32 index = 0; index < clusters.GetItemCount(); ++index)
    {
        // The same guard as in CountTriangles: the cast below is valid only for a graphic static
        // cluster.
        if (clusters[index].IsNull() ||
            !clusters[index]->GetMetaType()->IsKindOf(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()))
            continue;
        const GRAPHIC_STATIC_CLUSTER &cluster = static_cast<const GRAPHIC_STATIC_CLUSTER &>(*clusters[index]);
        for (INT32 mesh = 0; mesh < cluster.MeshTable.GetItemCount(); ++mesh)
            if (!cluster.MeshTable[mesh].IsNull())
                DATA_MODEL_CHECKER::CheckShader(faults, cluster.MeshTable[mesh]->Shader.Get(),
                                                "cluster " + std::to_string(index));
    }
    // Only the number of probes is compared, not their places. The light files behind them are
    // read by CheckProbeFiles.
    if (zone.IrradianceSamplePointTable.GetItemCount() != INT32(arena.Probes.size()))
        faults.push_back("the zone has " + std::to_string(zone.IrradianceSamplePointTable.GetItemCount()) +
                         " probes, the arena " + std::to_string(arena.Probes.size()));
}

} // namespace

// Walks the tree as CheckZone does, but asks each mesh for the crowd's effect and vertex layout
// instead of a general shader check. The zone's index, root box and probes are not looked at.
void DATA_DOJO_CHECKER::CheckStandZone(std::vector<std::string> &faults, const GRAPHIC_STATIC_ZONE &zone,
                                       const std::string &stand_name)
{
    if (std::string(zone.ZoneIdentifier.GetCharacters()) != stand_name)
        faults.push_back(std::string("the zone is named ") + zone.ZoneIdentifier.GetCharacters());
    if (zone.ZoneVertexScale == 0.0f)
        faults.push_back("the zone's vertex scale is 0");
    if (zone.BoxTree.IsNull() || !zone.BoxTree->HasRootNode() || !zone.BoxTree->IsWellFormed())
    {
        faults.push_back("the zone has no box tree over its clusters");
        return;
    }
    // Counts the meshes that exist, whether or not they pass, so that a tree of empty clusters can
    // be told from a filled stand at the end.
    INT32 mesh_count = 0;
    const SPATIAL_STATIC_CLUSTER_REF_ARRAY &clusters = zone.BoxTree->StaticClusterTable;
    for (INT32 index = 0; index < clusters.GetItemCount(); ++index)
    {
        if (clusters[index].IsNull() ||
            !clusters[index]->GetMetaType()->IsKindOf(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()))
            continue;
        const GRAPHIC_STATIC_CLUSTER &cluster = static_cast<const GRAPHIC_STATIC_CLUSTER &>(*clusters[index]);
        for (INT32 mesh_index = 0; mesh_index < cluster.MeshTable.GetItemCount(); ++mesh_index)
        {
            const GRAPHIC_MESH *mesh = cluster.MeshTable[mesh_index].Get();
            if (mesh == nullptr)
                continue;
            ++mesh_count;
            const std::string part =
                "cluster " + std::to_string(index) + " mesh " + std::to_string(mesh_index);
            const GRAPHIC_SHADER *shader = mesh->Shader.Get();
            // Each test guards the next: a shader must exist, be an effect shader and hold an
            // effect before its path is read. The directory is dropped and the name lowered before
            // comparing, so EFFECT_FILE_NAME has to be in lower case to match at all.
            const bool it_is_crowd_effect =
                shader != nullptr &&
                shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()) &&
                !static_cast<const GRAPHIC_FX_SHADER &>(*shader).Effect.IsNull() &&
                GetLowercaseText(GetPathFileName(static_cast<const GRAPHIC_FX_SHADER &>(*shader)
                                                     .Effect->EffectFilePath.GetCharacters())) ==
                    GAME_AUDIENCE_CROWD::EFFECT_FILE_NAME;
            // The effect and the vertices are judged apart, so one mesh can give both faults.
            if (!it_is_crowd_effect)
                faults.push_back("a mesh of " + part + " is not drawn by " +
                                 GAME_AUDIENCE_CROWD::EFFECT_FILE_NAME);
            if (!GAME_AUDIENCE_CROWD::IsCrowdMesh(*mesh))
                faults.push_back("a mesh of " + part +
                                 " has not a crowd mesh's vertices (slots 0 and 4, none after 4)");
        }
    }
    // Without this test an empty stand would pass, as the loop above finds faults only in meshes
    // it meets.
    if (mesh_count == 0)
        faults.push_back("the stand has no crowd mesh");
}

namespace
{
// Appends the faults of the kind's flash file: points read as the audience reads them, one a line,
// every line one.
void CheckFlashFile(std::vector<std::string> &faults, const std::string &file_name)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT text;
    // A file that is absent and one that fails to read give the same fault. The pending error is
    // cleared before returning so that it is not taken for a later load's.
    if (!system.HasInputFile(PRIMITIVE_TEXT(file_name.c_str())) ||
        !system.ReadTextFile(text, PRIMITIVE_TEXT(file_name.c_str())))
    {
        ClearPendingError();
        faults.push_back("is missing");
        return;
    }
    const std::string whole = text.GetCharacters();
    // A last line without a newline still counts. "1,2,3\n4,5,6" has one newline and gives 2, the
    // same text with a closing newline also gives 2, and an empty text gives 0. An empty line in
    // the middle counts as a line.
    const size_t line_count = size_t(std::count(whole.begin(), whole.end(), '\n')) +
                              (whole.empty() || whole.back() == '\n' ? 0 : 1);
    // Uses the audience's own reader, so the count is what the game would get. A line that yields
    // no point leaves fewer points than lines.
    const size_t point_count =
        GAME_AUDIENCE_MANAGER::ReadFlashPositions(whole.c_str(), file_name.c_str()).size();
    // Zero is tested by itself because an empty file has 0 points in 0 lines, which would
    // otherwise agree.
    if (point_count == 0 || point_count != line_count)
        faults.push_back("has " + std::to_string(point_count) + " points of x,y,z in " +
                         std::to_string(line_count) + " lines");
}

// Appends the faults of the light files of the zone's probes, each under its own name.
void CheckProbeFiles(DATA_REPORT &report, const GRAPHIC_STATIC_ZONE &zone)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (INT32 index = 0; index < zone.IrradianceSamplePointTable.GetItemCount(); ++index)
    {
        const std::string path =
            zone.IrradianceSamplePointTable[index]->ConfigurationFilePath.GetCharacters();
        // The probe's path is cut to its file name in lower case, and the file is looked up under
        // that name alone.
        const std::string name = GetLowercaseText(GetPathFileName(path));
        PRIMITIVE_TEXT text;
        // An empty name is caught first, before the file system is asked. The fault is then filed
        // under the zone's identifier, as there is no file name to give.
        if (name.empty() || !system.HasInputFile(PRIMITIVE_TEXT(name.c_str())) ||
            !system.ReadTextFile(text, PRIMITIVE_TEXT(name.c_str())))
        {
            ClearPendingError();
            report.AddRunError(name.empty() ? zone.ZoneIdentifier.GetCharacters() : name,
                               "a probe's light file is missing");
            continue;
        }
        // Declared inside the loop so that each probe starts with an empty list and no fault is
        // filed under the next probe's name.
        std::vector<std::string> faults;
        DATA_DOJO_CHECKER::CheckProbeFileText(faults, text.GetCharacters());
        for (const std::string &fault : faults)
            report.AddRunError(name, fault);
    }
}

// Appends the faults of the kind's camera flight.
void CheckFlight(std::vector<std::string> &faults, const DATA_DOJO_ARENA &arena, const std::string &file_name)
{
    SPATIAL_PERSPECTIVE_CAMERA_INFO flight;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadObjectFile(flight, PRIMITIVE_TEXT(file_name.c_str())))
    {
        ClearPendingError();
        faults.push_back("cannot be read");
        return;
    }
    const INT32 key_count = flight.PositionCurve.SampleTable.GetItemCount();
    // The three curves must have the same number of keys, because the last index of the position
    // curve is also used to read the rotation curve below. The angle curve is only counted; its
    // values are not judged.
    if (key_count < 2 || flight.RotationCurve.SampleTable.GetItemCount() != key_count ||
        flight.YAngleCurve.SampleTable.GetItemCount() != key_count)
    {
        faults.push_back("the flight has not two keys at least of position, rotation and angle");
        return;
    }
    // Only the last key is examined, since the rule concerns where the flight ends.
    const MATH_EULER &angles = flight.RotationCurve.SampleTable[key_count - 1];
    MATH_ROTATION rotation;
    rotation.SetFromEuler(angles.X, angles.Y, angles.Z);
    const MATH_VECTOR_3 &eye = flight.PositionCurve.SampleTable[key_count - 1];
    // The camera looks along its negative Z axis, so an unturned camera has the view (0, 0, -1).
    const MATH_VECTOR_3 view = -Rotate(rotation, MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    // Where the view meets the vertical line through the marks' middle.
    const MATH_VECTOR_3 middle = arena.GetMarksMiddle();
    // Works in the horizontal plane: along / flat is how far to follow the view to come nearest
    // the vertical line through the middle. With eye (0, 6, 8), the middle at X 0 and Z 0, and
    // view (0, -0.6, -0.8), along is 6.4, flat is 0.64, the factor is 10 and the point seen is (0,
    // 0, 0).
    const MATH_VECTOR_3 toward(middle.X - eye.X, 0.0f, middle.Z - eye.Z);
    const REAL32 along = view.X * toward.X + view.Z * toward.Z;
    const REAL32 flat = view.X * view.X + view.Z * view.Z;
    // A view straight up or down has a flat of 0 and cannot be divided by; along is then 0 too, so
    // the test below reports it.
    const MATH_VECTOR_3 seen = flat > 0.0f ? eye + view * (along / flat) : eye;
    // The sign of along matters: a camera facing directly away has its nearest point behind the
    // eye, exactly on the line, and would pass on distance alone. The height of the point seen is
    // not tested.
    if (along <= 0.0f || std::abs(seen.X - middle.X) > 0.05f || std::abs(seen.Z - middle.Z) > 0.05f)
        faults.push_back("the flight does not end looking at the marks");
}
} // namespace

// Loads the model, then goes through the render nodes of its parts, checking the shader of each
// mesh that can draw and compiling its effect. Compiling uses the graphic system's current device.
void DATA_DOJO_CHECKER::CheckFlash(std::vector<std::string> &faults, const std::string &entity_name)
{
    const GRAPHIC_DYNAMIC_MODEL_REF model = DATA_MODEL_CHECKER::LoadModel(faults, entity_name);
    if (model.IsNull())
        return;
    // A missing root node does not end the check, as the meshes can still be examined.
    if (model->TransformRootNode.IsNull())
        faults.push_back("has no root node to place");
    INT32 drawn_count = 0;
    for (INT32 index = 0; index < model->DynamicModelTable.GetItemCount(); ++index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = model->DynamicModelTable[index].Get();
        // The null test sits in the loop's condition, so a part that is null is passed over
        // without a fault.
        for (INT32 node = 0; part != nullptr && node < part->RenderNodeTable.GetItemCount(); ++node)
        {
            const GRAPHIC_MESH *mesh = part->RenderNodeTable[node]->Mesh.Get();
            // A mesh with no vertex buffer or with fewer than 3 vertices draws no triangle. It is
            // no fault by itself; only a model made wholly of such meshes is reported below.
            if (mesh == nullptr || mesh->VertexBuffer.IsNull() || mesh->RenderVertexCount < 3)
                continue;
            ++drawn_count;
            const std::string name = part->Name.GetNameCharacters();
            DATA_MODEL_CHECKER::CheckShader(faults, mesh->Shader.Get(), name);
            const GRAPHIC_SHADER *shader = mesh->Shader.Get();
            // Only an effect shader that holds an effect has a path to compile. Other shaders have
            // had their check in CheckShader above.
            if (shader == nullptr ||
                !shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()) ||
                static_cast<const GRAPHIC_FX_SHADER &>(*shader).Effect.IsNull())
                continue;
            const std::string effect =
                static_cast<const GRAPHIC_FX_SHADER &>(*shader).Effect->EffectFilePath.GetCharacters();
            const std::string fault = DATA_EFFECT_CHECKER::CompileEffect(effect);
            if (!fault.empty())
                faults.push_back("the effect " + effect + " of " + name + " " + fault);
        }
    }
    if (drawn_count == 0)
        faults.push_back("draws nothing: no mesh of triangles");
}

// Splits the text into lines first and then parses each one, so that a wrong line count gives one
// fault rather than one per shifted line.
void DATA_DOJO_CHECKER::CheckProbeFileText(std::vector<std::string> &faults, const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Moving past the newline to the end of the text stops the loop, so a closing newline adds
        // no empty line: "a\nb\n" gives two lines. An empty line in the middle does count.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    if (lines.size() != 7)
    {
        faults.push_back("a light file has seven lines, not " + std::to_string(lines.size()));
        return;
    }
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string &line = lines[index];
        const size_t equal = line.find('=');
        std::vector<REAL32> values;
        // from is the start of the next number, or npos once the line is used up or has no equal
        // sign.
        size_t from = equal == std::string::npos ? std::string::npos : equal + 1;
        // Up to four values are read, not three, so that one too many shows. "a=1,2,3" ends with 3
        // values and from at npos; "a=1,2,3,4" ends with 4; "a=1,2,x" stops at 2.
        while (from != std::string::npos && values.size() < 4)
        {
            const size_t comma = line.find(',', from);
            REAL32 value = 0.0f;
            if (!ReadSourceReal(
                    value, line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)))
                break;
            values.push_back(value);
            from = comma == std::string::npos ? std::string::npos : comma + 1;
        }
        const bool it_is_color = index < 3 || index == 6;
        // An equal sign at 0 means an empty name. The colour test must stay in the else branch,
        // because values[0] to values[2] are sure to exist only once this test has passed.
        if (equal == 0 || equal == std::string::npos || values.size() != 3 || from != std::string::npos)
            faults.push_back("line " + std::to_string(index + 1) + " is not name=x,y,z");
        else if (it_is_color && (std::min({values[0], values[1], values[2]}) < 0.0f ||
                                 std::max({values[0], values[1], values[2]}) > 255.0f))
            faults.push_back("line " + std::to_string(index + 1) + ": a colour's channels lie in 0 to 255");
    }
}

bool DATA_DOJO_CHECKER::Check(DATA_REPORT &report, const DATA_DOJO_LIST &dojos)
{
    // The report may already hold errors from other checks; the result depends only on those added
    // from here on.
    const INT32 error_count = report.GetErrorCount();
    // Fresh pools, so that the meshes read the pool files the run folder holds.
    const DATA_MODEL_POOL_SCOPE pools;
    // Compiled once for all kinds, since CheckStandZone compares only the effect's name and never
    // compiles it.
    const std::string crowd_fault = DATA_EFFECT_CHECKER::CompileEffect(GAME_AUDIENCE_CROWD::EFFECT_FILE_NAME);
    if (!crowd_fault.empty())
        report.AddRunError(GAME_AUDIENCE_CROWD::EFFECT_FILE_NAME, "the crowd's effect " + crowd_fault);
    for (const DATA_DOJO_KIND &kind : dojos.GetKinds())
    {
        const std::string region_file = kind.Name + "_dojo_graphic_region.bin";
        std::vector<std::string> faults;
        // Kept outside the block below, as the stands add to it after the region's reference has
        // gone.
        INT32 triangle_count = 0;
        {
            const VIRTUAL_REGION_REF region =
                VIRTUAL_REGION::Load(PRIMITIVE_TEXT((kind.Name + "_dojo").c_str()));
            ClearPendingError();
            const GRAPHIC_REGION &graphic = *region->GraphicRegion;
            if (graphic.StaticZoneTable.GetItemCount() != 1 || graphic.StaticZoneTable[0].IsNull())
                faults.push_back("the region has not one zone");
            else
            {
                CheckZone(faults, *graphic.StaticZoneTable[0], kind);
                CheckProbeFiles(report, *graphic.StaticZoneTable[0]);
                triangle_count += CountTriangles(*graphic.StaticZoneTable[0]);
            }
        }
        for (const std::string &fault : faults)
            report.AddRunError(region_file, fault);
        for (INT32 stand_index = 0; stand_index < 2; ++stand_index)
        {
            const std::string stand_name = kind.Name + "_dojo_public" + std::to_string(stand_index);
            faults.clear();
            // The file is looked for before loading, so an absent stand gets its own plain fault
            // and is not loaded at all.
            if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(
                    PRIMITIVE_TEXT((stand_name + "_graphic_region.bin").c_str())))
                faults.push_back("is missing");
            else
            {
                const VIRTUAL_REGION_REF region = VIRTUAL_REGION::Load(PRIMITIVE_TEXT(stand_name.c_str()));
                ClearPendingError();
                const GRAPHIC_REGION &graphic = *region->GraphicRegion;
                if (graphic.StaticZoneTable.GetItemCount() != 1 || graphic.StaticZoneTable[0].IsNull())
                    faults.push_back("the region has not one zone");
                else
                {
                    CheckStandZone(faults, *graphic.StaticZoneTable[0], stand_name);
                    triangle_count += CountTriangles(*graphic.StaticZoneTable[0]);
                }
            }
            for (const std::string &fault : faults)
                report.AddRunError(stand_name + "_graphic_region.bin", fault);
        }
        // A count equal to the budget passes. The sum covers only zones that were found, and the
        // fault is filed under the main region's file, though the stands may hold the excess.
        if (triangle_count > kind.Arena.TriangleBudget)
            report.AddRunError(region_file, "the arena and its stands hold " +
                                                std::to_string(triangle_count) +
                                                " triangles, over the budget of " +
                                                std::to_string(kind.Arena.TriangleBudget) + " of " +
                                                DATA_DOJO_LIST::BUDGET_FILE_PATH);
        // The list is reused from file to file and must be emptied each time, or the last stand's
        // faults would be reported again under this name.
        faults.clear();
        const std::string flash_file = GAME_AUDIENCE_MANAGER::GetFlashFileName(kind.Name);
        CheckFlashFile(faults, flash_file);
        for (const std::string &fault : faults)
            report.AddRunError(flash_file, fault);
        faults.clear();
        const std::string flash = GAME_AUDIENCE_MANAGER::GetFlashEntityName(kind.Name);
        CheckFlash(faults, flash);
        for (const std::string &fault : faults)
            report.AddRunError(flash + ".bin", fault);
        faults.clear();
        const std::string flight_file = kind.Name + "_dojo_animated_camera.bin";
        CheckFlight(faults, kind.Arena, flight_file);
        for (const std::string &fault : faults)
            report.AddRunError(flight_file, fault);
    }
    return report.GetErrorCount() == error_count;
}
