/*
 * Makes the generated files of the judo arenas, kind by kind, into a table of file names and
 * bytes. WriteKind leads: MakeZone builds the hall and its light probes, MakeStandZone one zone of
 * spectators per stand, MakeFlight the camera's flight and MakeFlashFileText the places of the
 * camera flashes. Geometry is gathered as plain vertex lists in world space, turned into meshes
 * and clusters, and saved by SaveRegion through a scratch folder whose files are read back as
 * bytes. WriteKind adds its zones to Zones and takes its shaders from Models. WriteFlashModels
 * stands apart, with a builder of its own, and ends by writing that builder's pools.
 */
#include "TOOLS/DATA/data_dojo_builder.h"

#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster_ref.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_vertex_bounds.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
// The mat's thickness; the contest area and the marks lie just above it.
constexpr REAL32 MAT_HEIGHT = 0.05f;
// The marks' tapes: across (x) and along (z).
constexpr REAL32 MARK_SIZE[2] = {0.5f, 0.1f};
// The marks' colours.
const MATH_VECTOR_3 MARK_COLORS[2] = {MATH_VECTOR_3(250.0f, 250.0f, 250.0f),
                                      MATH_VECTOR_3(30.0f, 70.0f, 210.0f)};
// The pictures on the long walls: their height above the ground of their middle, their size
// along the wall and up.
constexpr REAL32 PICTURE_HEIGHT = 3.0f;
// Upper limits rather than fixed sizes: MakeZone shrinks a picture to half the wall's length or
// half the hall's height where that is smaller.
constexpr REAL32 PICTURE_SIZE[2] = {6.0f, 2.0f};
// The textures, each repeated every so many metres.
constexpr const char *FLOOR_TEXTURE = "wood";
constexpr const char *MAT_TEXTURE = "tatami";
constexpr const char *WALL_TEXTURE = "walls";
// The benches use this repeat too, as they share the floor's texture.
constexpr REAL32 FLOOR_TILE = 2.0f;
constexpr REAL32 MAT_TILE = 2.0f;
constexpr REAL32 WALL_TILE = 4.0f;
// The stands: their rows of spectators from the hall's end inwards, each row a step higher, the
// spectators' spacing along a row, their height and width, and the gap kept to the end wall.
constexpr INT32 STAND_ROW_COUNT = 4;
// Rows are counted from the mat: row 0 stands on the ground and the last row is the highest and
// nearest the end wall. With these values the last row is 3 x 0.45 = 1.35 up, and row 0 lies 3 x
// 0.6 = 1.8 further in.
constexpr REAL32 STAND_ROW_DEPTH = 0.6f;
constexpr REAL32 STAND_ROW_RISE = 0.45f;
constexpr REAL32 STAND_SPACING = 0.55f;
constexpr REAL32 SPECTATOR_SIZE[2] = {0.45f, 0.9f};
constexpr REAL32 STAND_WALL_GAP = 0.4f;
// The spectators' clothes, picked in turn by a fixed sequence so that every build is the same.
const MATH_VECTOR_3 SPECTATOR_COLORS[] = {
    MATH_VECTOR_3(200.0f, 60.0f, 50.0f),   MATH_VECTOR_3(40.0f, 90.0f, 180.0f),
    MATH_VECTOR_3(230.0f, 200.0f, 60.0f),  MATH_VECTOR_3(60.0f, 150.0f, 80.0f),
    MATH_VECTOR_3(235.0f, 235.0f, 230.0f), MATH_VECTOR_3(50.0f, 50.0f, 60.0f),
    MATH_VECTOR_3(160.0f, 80.0f, 170.0f),  MATH_VECTOR_3(220.0f, 130.0f, 60.0f)};
// The camera flashes: how high above a stand's top row they go off, and how many per stand.
constexpr REAL32 FLASH_LIFT = 0.5f;
constexpr INT32 FLASH_COUNT_PER_STAND = 5;
// The camera flash: a star of rays, their tips' and their roots' distance from its middle, and
// the colours of its middle, tips and roots.
constexpr INT32 FLASH_RAY_COUNT = 8;
// Indexed by a rim point's parity: even points are tips, odd points are roots. FLASH_RIM_COLORS
// follows the same order.
constexpr REAL32 FLASH_RADII[2] = {0.35f, 0.1f};
const MATH_VECTOR_3 FLASH_MIDDLE_COLOR(255.0f, 255.0f, 255.0f);
const MATH_VECTOR_3 FLASH_RIM_COLORS[2] = {MATH_VECTOR_3(255.0f, 240.0f, 190.0f),
                                           MATH_VECTOR_3(255.0f, 255.0f, 235.0f)};
// The irradiance basis constants: bands 0, 1 and 2.
constexpr REAL32 BASIS_00 = 0.282095f;
// The factors of the real spherical harmonics, which AddLightCoefficients multiplies by the
// direction's terms. BASIS_22 is half of BASIS_2, since its term is x * x - y * y where the others
// have a plain product such as x * y.
constexpr REAL32 BASIS_1 = 0.488603f;
constexpr REAL32 BASIS_2 = 1.092548f;
constexpr REAL32 BASIS_20 = 0.315392f;
constexpr REAL32 BASIS_22 = 0.546274f;
// The solid angle of the whole sphere times the band-0 constant: a constant light's L00.
constexpr REAL32 AMBIENT_00 = 3.5449077f;

// One vertex of an arena mesh: place, normal, colour (0 to 255) and texture place.
typedef DATA_MODEL_BUILDER::STATIC_VERTEX DOJO_VERTEX;

// Appends the quad from the corner along both edges, facing the normal, its texture repeated
// every tile metres: two triangles wound so that, seen from the normal's side, their corners
// run counter-clockwise on screen.
void AppendQuad(std::vector<DOJO_VERTEX> &vertices, const MATH_VECTOR_3 &corner, const MATH_VECTOR_3 &u_edge,
                const MATH_VECTOR_3 &v_edge, const MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &color,
                REAL32 tile)
{
    // A tile of 0 means no repeat: the texture is laid once over the whole quad, as the pictures
    // and the marks need. Otherwise a 6 metre edge with a tile of 2 gets 3 repeats.
    const REAL32 u_size = tile > 0.0f ? u_edge.GetLength() / tile : 1.0f;
    const REAL32 v_size = tile > 0.0f ? v_edge.GetLength() / tile : 1.0f;
    // The texture's v runs against v_edge: 0 at the far end of the edge and v_size at the corner.
    // A quad whose v_edge points up therefore shows its texture upright.
    const DOJO_VERTEX corners[4] = {{corner, normal, color, MATH_VECTOR_2(0.0f, v_size)},
                                    {corner + u_edge, normal, color, MATH_VECTOR_2(u_size, v_size)},
                                    {corner + u_edge + v_edge, normal, color, MATH_VECTOR_2(u_size, 0.0f)},
                                    {corner + v_edge, normal, color, MATH_VECTOR_2(0.0f, 0.0f)}};
    // The cross product tells on which side the order 0, 1, 2 runs counter-clockwise; if the
    // normal lies on the other side, the last two corners of each triangle are swapped. For the
    // floor, +X cross +Z gives -Y while the normal is +Y, so its triangles become 0, 2, 1 and 0,
    // 3, 2. Callers can thus give the edges in whichever order suits the texture.
    const MATH_VECTOR_3 cross = u_edge.GetCrossProduct(v_edge);
    const bool it_faces_the_normal = cross.X * normal.X + cross.Y * normal.Y + cross.Z * normal.Z > 0.0f;
    const INT32 order[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto &triangle : order)
    {
        vertices.push_back(corners[triangle[0]]);
        vertices.push_back(corners[triangle[it_faces_the_normal ? 1 : 2]]);
        vertices.push_back(corners[triangle[it_faces_the_normal ? 2 : 1]]);
    }
}

// Appends the box's faces but its bottom, facing out.
void AppendBox(std::vector<DOJO_VERTEX> &vertices, const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum,
               const MATH_VECTOR_3 &color, REAL32 tile)
{
    const MATH_VECTOR_3 size = maximum - minimum;
    const MATH_VECTOR_3 x(size.X, 0.0f, 0.0f);
    const MATH_VECTOR_3 y(0.0f, size.Y, 0.0f);
    const MATH_VECTOR_3 z(0.0f, 0.0f, size.Z);
    // The top starts from the raised corner. The four sides take their horizontal edge as u and y
    // as v, which keeps their textures upright; AppendQuad sorts out the winding for each pair of
    // opposite sides.
    AppendQuad(vertices, minimum + y, x, z, MATH_VECTOR_3(0.0f, 1.0f, 0.0f), color, tile);
    AppendQuad(vertices, minimum, x, y, MATH_VECTOR_3(0.0f, 0.0f, -1.0f), color, tile);
    AppendQuad(vertices, minimum + z, x, y, MATH_VECTOR_3(0.0f, 0.0f, 1.0f), color, tile);
    AppendQuad(vertices, minimum, z, y, MATH_VECTOR_3(-1.0f, 0.0f, 0.0f), color, tile);
    AppendQuad(vertices, minimum + x, z, y, MATH_VECTOR_3(1.0f, 0.0f, 0.0f), color, tile);
}

// The union of the two boxes.
GEOMETRIC_BOX GetUnion(const GEOMETRIC_BOX &first, const GEOMETRIC_BOX &second)
{
    return GEOMETRIC_BOX(MATH_VECTOR_3(std::min(first.Minimum.X, second.Minimum.X),
                                       std::min(first.Minimum.Y, second.Minimum.Y),
                                       std::min(first.Minimum.Z, second.Minimum.Z)),
                         MATH_VECTOR_3(std::max(first.Maximum.X, second.Maximum.X),
                                       std::max(first.Maximum.Y, second.Maximum.Y),
                                       std::max(first.Maximum.Z, second.Maximum.Z)));
}

// The mesh of the vertices drawn by the shader: places stored as (p - centre) x scale, the
// zone's; its volumes in world space.
GRAPHIC_MESH_REF MakeMesh(const std::vector<DOJO_VERTEX> &vertices, GRAPHIC_SHADER *shader,
                          const SPATIAL_STATIC_ZONE &zone)
{
    // Works on a copy because the bounding volumes below need the places in world space, not the
    // stored ones. With the centre at 0 and the scale at 1, as the zones here set them, both are
    // the same.
    std::vector<DOJO_VERTEX> stored = vertices;
    for (DOJO_VERTEX &vertex : stored)
        vertex.Position = (vertex.Position - zone.ZoneVertexCenter) * zone.ZoneVertexScale;
    GRAPHIC_MESH_REF mesh = DATA_MODEL_BUILDER::MakeStaticMesh(stored);
    mesh->BoundingBox = mesh->RootBoundingBox = GetVerticesBoundingBox(vertices);
    // The sphere is centred on the box's middle and reaches its corners, so it holds all that the
    // box holds. A flat 6 by 2 picture has half sizes 3 and 1, hence a radius of about 3.16.
    const MATH_VECTOR_3 half = (mesh->BoundingBox.Maximum - mesh->BoundingBox.Minimum) * 0.5f;
    mesh->BoundingSphere = mesh->RootBoundingSphere =
        GEOMETRIC_SPHERE(mesh->BoundingBox.Minimum + half, half.GetLength());
    mesh->Shader = shader;
    return mesh;
}

// The cluster holding the meshes, its box around theirs.
GRAPHIC_STATIC_CLUSTER_REF MakeCluster(const std::vector<GRAPHIC_MESH_REF> &meshes)
{
    GRAPHIC_STATIC_CLUSTER_REF cluster(new GRAPHIC_STATIC_CLUSTER());
    for (size_t index = 0; index < meshes.size(); ++index)
    {
        // The first mesh's box replaces the cluster's own instead of being joined to it, so
        // whatever box a new cluster starts with cannot widen the result. Without meshes that
        // starting box stays.
        cluster->MeshTable.AppendItem(meshes[index]);
        cluster->BoundingBox = index == 0 ? meshes[index]->RootBoundingBox
                                          : GetUnion(cluster->BoundingBox, meshes[index]->RootBoundingBox);
    }
    return cluster;
}

// The colour scaled, each channel kept within 0 to 255.
MATH_VECTOR_3 Scale(const MATH_VECTOR_3 &color, REAL32 factor)
{
    // Brightening can pass the top of the range: 235 x 1.2 = 282 is kept at 255, while 200 x 1.2 =
    // 240 goes through.
    return MATH_VECTOR_3(std::min(color.X * factor, 255.0f), std::min(color.Y * factor, 255.0f),
                         std::min(color.Z * factor, 255.0f));
}

// Adds the light's irradiance coefficients: its colour times the basis at its direction, in
// the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22.
void AddLightCoefficients(REAL32 (&coefficients)[3][9], const MATH_VECTOR_3 &direction,
                          const REAL32 (&color)[3])
{
    // The direction must have unit length, as the basis terms are only valid on the unit sphere.
    // The result is added to what the table holds, so the caller starts it at zero and can sum
    // several lights. A white light straight above, (0, 1, 0), adds 0.488603 to L1-1, -0.315392 to
    // L20 and -0.546274 to L22.
    const REAL32 x = direction.X;
    const REAL32 y = direction.Y;
    const REAL32 z = direction.Z;
    const REAL32 basis[9] = {BASIS_00,
                             BASIS_1 * y,
                             BASIS_1 * z,
                             BASIS_1 * x,
                             BASIS_2 * x * y,
                             BASIS_2 * y * z,
                             BASIS_20 * (3.0f * z * z - 1.0f),
                             BASIS_2 * x * z,
                             BASIS_22 * (x * x - y * y)};
    for (INT32 channel = 0; channel < 3; ++channel)
        for (INT32 index = 0; index < 9; ++index)
            coefficients[channel][index] += color[channel] * basis[index];
}

// The unit direction of the vector; +Y for a vector of no length.
MATH_VECTOR_3 GetDirection(const MATH_VECTOR_3 &vector)
{
    // The test keeps a light placed exactly on a probe, or a camera on its target, from dividing
    // by zero and spreading NaN into the files.
    const REAL32 length = vector.GetLength();
    return length > 0.0f ? vector * (1.0f / length) : MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
}

// The name of a scratch folder of the process below the current folder, ending with '\'.
std::string MakeScratchFolderPath()
{
    // The random number is drawn anew at each call, so two runs started from the same current
    // folder are unlikely to meet in one scratch folder. The closing separator lets callers append
    // a file name directly.
    return std::string(GetAbsolutePhysicalPath(PRIMITIVE_TEXT(".\\")).GetCharacters()) + "datatool_dojo_" +
           std::to_string(std::random_device()()) + "\\";
}
} // namespace

DATA_DOJO_BUILDER::DATA_DOJO_BUILDER(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                                     const DATA_DOJO_ARENA &arena)
    : Report(report), Arena(arena), Models(report, "dojo", skeleton)
{
}

// The one place that forms this name: MakeZone stores it in the probe and WriteKind files the
// probe's text under it, so the two must stay equal. The index counts from 0 and the name from 1:
// index 0 gives "_dojo_probe_1_lights.txt" after the kind's name.
std::string DATA_DOJO_BUILDER::GetProbeFileName(const DATA_DOJO_KIND &kind, INT32 probe_index)
{
    return kind.Name + "_dojo_probe_" + std::to_string(probe_index + 1) + "_lights.txt";
}

// Sums the arena's three lights and its ambient light into nine coefficients per colour channel,
// and also keeps the lights themselves in the probe, from which MakeProbeFileText writes its text.
// Colours come in as 0 to 255 and are held as 0 to 1.
GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF DATA_DOJO_BUILDER::MakeProbe(const MATH_VECTOR_3 &place,
                                                                 const std::string &file_name) const
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF probe(new GRAPHIC_IRRADIANCE_SAMPLE_POINT());
    probe->Position = place;
    probe->ConfigurationFilePath = PRIMITIVE_TEXT(file_name.c_str());
    REAL32 coefficients[3][9] = {};
    MATH_VECTOR_3 light_sum(0.0f, 0.0f, 0.0f);
    for (INT32 index = 0; index < 3; ++index)
    {
        const DATA_DOJO_LIGHT &light = Arena.Lights[size_t(index)];
        const REAL32 color[3] = {light.Color.X / 255.0f, light.Color.Y / 255.0f, light.Color.Z / 255.0f};
        probe->LightColorTable[index] = RASTER_RGBA_REAL_PIXEL(color[0], color[1], color[2], 1.0f);
        // Points from the probe towards the light. Only the direction depends on the probe's
        // place: the colour is not weakened by distance, so a far light counts as much as a near
        // one.
        probe->LightDirectionTable[index] = GetDirection(light.Position - place);
        AddLightCoefficients(coefficients, probe->LightDirectionTable[index], color);
        light_sum += light.Position;
    }
    const REAL32 ambient[3] = {Arena.Ambient.X / 255.0f, Arena.Ambient.Y / 255.0f, Arena.Ambient.Z / 255.0f};
    probe->AmbientColor = RASTER_RGBA_REAL_PIXEL(ambient[0], ambient[1], ambient[2], 1.0f);
    // Light that is equal from all sides has only a band 0 part, since the higher bands cancel out
    // over the sphere. That is why only index 0 changes.
    for (INT32 channel = 0; channel < 3; ++channel)
        coefficients[channel][0] += ambient[channel] * AMBIENT_00;
    // The plain mean of the three places, not weighted by the lights' brightness.
    probe->AverageLightPosition = light_sum * (1.0f / 3.0f);
    for (INT32 index = 0; index < 9; ++index)
    {
        probe->RedCoefficientTable[index] = coefficients[0][index];
        probe->GreenCoefficientTable[index] = coefficients[1][index];
        probe->BlueCoefficientTable[index] = coefficients[2][index];
    }
    return probe;
}

// Writes the lights a probe was made from, not its coefficients: three colours, three directions,
// then the ambient colour, one "name=a,b,c" line each, with the lights numbered from 1.
std::string DATA_DOJO_BUILDER::MakeProbeFileText(const GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe)
{
    std::string text;
    char line[160];
    const auto add_color = [&](const char *name, const RASTER_RGBA_REAL_PIXEL &color)
    {
        // Colours go back from 0 to 1 to whole numbers of 0 to 255. Rounding matters: a channel of
        // 200 divided and multiplied by 255 may come out just below 200, and a plain cast would
        // then write 199.
        std::snprintf(line, sizeof(line), "%s=%d,%d,%d\n", name, INT32(std::lround(color.Red * 255.0f)),
                      INT32(std::lround(color.Green * 255.0f)), INT32(std::lround(color.Blue * 255.0f)));
        text += line;
    };
    add_color("light_1_color", probe.LightColorTable[0]);
    add_color("light_2_color", probe.LightColorTable[1]);
    add_color("light_3_color", probe.LightColorTable[2]);
    for (INT32 index = 0; index < 3; ++index)
    {
        // The file's axes are read as (x, -z, y): (a, b, c) is written a, c, -b.
        const MATH_VECTOR_3 &direction = probe.LightDirectionTable[index];
        // A light straight above, (0, 1, 0), is written as 0, 0, -1; reading that as (x, -z, y)
        // gives (0, 1, 0) again. Changing the order or the sign here turns the lights of the file
        // away from those of the coefficients.
        std::snprintf(line, sizeof(line), "light_%d_direction=%.6f,%.6f,%.6f\n", INT32(index + 1),
                      direction.X, direction.Z, -direction.Y);
        text += line;
    }
    add_color("ambient_color", probe.AmbientColor);
    return text;
}

// Builds the hall around the origin with its ground at y = 0: one vertex list per material, then
// one mesh per list, then the clusters and their tree, and last the probes. The spectators are not
// in here; MakeStandZone gives them zones of their own.
GRAPHIC_STATIC_ZONE_REF DATA_DOJO_BUILDER::MakeZone(const DATA_DOJO_KIND &kind)
{
    GRAPHIC_STATIC_ZONE_REF zone(new GRAPHIC_STATIC_ZONE());
    zone->ZoneIdentifier = PRIMITIVE_TEXT((kind.Name + "_dojo").c_str());
    zone->ZoneIndex = 0;
    zone->ZoneVertexCenter = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    zone->ZoneVertexScale = 1.0f;
    // The floor, mat, walls and benches use the same shader names for each kind and differ between
    // kinds by their vertex colours. Only the picture's shader and texture carry the kind's name.
    const auto shader = [&](const std::string &name, const std::string &texture) {
        return Models.MakeShader(name + "_shader", EFFECT, {{"DiffuseTexture", texture}});
    };
    const MATH_VECTOR_3 half_hall = Arena.Hall * 0.5f;
    const MATH_VECTOR_3 up(0.0f, 1.0f, 0.0f);

    std::vector<DOJO_VERTEX> floor;
    AppendQuad(floor, MATH_VECTOR_3(-half_hall.X, 0.0f, -half_hall.Z),
               MATH_VECTOR_3(Arena.Hall.X, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, Arena.Hall.Z), up,
               kind.FloorColor, FLOOR_TILE);

    std::vector<DOJO_VERTEX> mat;
    const MATH_VECTOR_3 half_mat(Arena.MatSize[0] * 0.5f, 0.0f, Arena.MatSize[1] * 0.5f);
    AppendBox(mat, MATH_VECTOR_3(-half_mat.X, 0.0f, -half_mat.Z),
              MATH_VECTOR_3(half_mat.X, MAT_HEIGHT, half_mat.Z), kind.SafetyColor, MAT_TILE);
    // Laid 1 mm above the mat's top, with the marks another 1 mm higher. Surfaces at the same
    // height would flicker through each other, as their depths would be equal.
    AppendQuad(mat,
               MATH_VECTOR_3(-Arena.ContestSize[0] * 0.5f, MAT_HEIGHT + 0.001f, -Arena.ContestSize[1] * 0.5f),
               MATH_VECTOR_3(Arena.ContestSize[0], 0.0f, 0.0f),
               MATH_VECTOR_3(0.0f, 0.0f, Arena.ContestSize[1]), up, kind.ContestColor, MAT_TILE);
    for (INT32 index = 0; index < 2; ++index)
        AppendQuad(mat,
                   MATH_VECTOR_3(Arena.Marks[index][0] - MARK_SIZE[0] * 0.5f, MAT_HEIGHT + 0.002f,
                                 Arena.Marks[index][1] - MARK_SIZE[1] * 0.5f),
                   MATH_VECTOR_3(MARK_SIZE[0], 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, MARK_SIZE[1]), up,
                   MARK_COLORS[index], 0.0f);

    std::vector<DOJO_VERTEX> walls;
    const MATH_VECTOR_3 low(-half_hall.X, 0.0f, -half_hall.Z);
    const MATH_VECTOR_3 x(Arena.Hall.X, 0.0f, 0.0f);
    const MATH_VECTOR_3 y(0.0f, Arena.Hall.Y, 0.0f);
    const MATH_VECTOR_3 z(0.0f, 0.0f, Arena.Hall.Z);
    // The four walls and the ceiling face inwards, because the hall is seen from inside. The
    // ceiling takes the walls' colour darkened to 0.6.
    AppendQuad(walls, low, x, y, MATH_VECTOR_3(0.0f, 0.0f, 1.0f), kind.WallColor, WALL_TILE);
    AppendQuad(walls, low + z, x, y, MATH_VECTOR_3(0.0f, 0.0f, -1.0f), kind.WallColor, WALL_TILE);
    AppendQuad(walls, low, z, y, MATH_VECTOR_3(1.0f, 0.0f, 0.0f), kind.WallColor, WALL_TILE);
    AppendQuad(walls, low + x, z, y, MATH_VECTOR_3(-1.0f, 0.0f, 0.0f), kind.WallColor, WALL_TILE);
    AppendQuad(walls, low + y, x, z, MATH_VECTOR_3(0.0f, -1.0f, 0.0f), Scale(kind.WallColor, 0.6f),
               WALL_TILE);

    std::vector<DOJO_VERTEX> pictures;
    // Half the hall's size limits the width, the height and the height of the middle, so a picture
    // stays on its wall even in a low hall. With a hall 3 high, the picture is 1.5 high with its
    // middle at 1.5, so its bottom is at 0.75. With a hall 8 high it is 2 high around 3, so its
    // bottom is at 2.
    const REAL32 picture_width = std::min(PICTURE_SIZE[0], Arena.Hall.Z * 0.5f);
    const REAL32 picture_height = std::min(PICTURE_SIZE[1], Arena.Hall.Y * 0.5f);
    const REAL32 picture_bottom = std::min(PICTURE_HEIGHT, Arena.Hall.Y * 0.5f) - picture_height * 0.5f;
    // Each picture's u edge runs left to right as seen from the hall's middle.
    for (const REAL32 side : {-1.0f, 1.0f})
        AppendQuad(pictures,
                   MATH_VECTOR_3(side * (half_hall.X - 0.02f), picture_bottom, -side * picture_width * 0.5f),
                   MATH_VECTOR_3(0.0f, 0.0f, side * picture_width), MATH_VECTOR_3(0.0f, picture_height, 0.0f),
                   MATH_VECTOR_3(-side, 0.0f, 0.0f), MATH_VECTOR_3(255.0f, 255.0f, 255.0f), 0.0f);

    std::vector<DOJO_VERTEX> benches;
    for (const DATA_DOJO_BENCH &bench : Arena.Benches)
        AppendBox(benches,
                  MATH_VECTOR_3(bench.CenterX - bench.Width * 0.5f, 0.0f, bench.CenterZ - bench.Depth * 0.5f),
                  MATH_VECTOR_3(bench.CenterX + bench.Width * 0.5f, bench.Height,
                                bench.CenterZ + bench.Depth * 0.5f),
                  Scale(kind.FloorColor, 0.8f), FLOOR_TILE);

    // Clusters in a fixed order, so that the tree and the file are the same at every build.
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(new SPATIAL_STATIC_CLUSTER_BOX_TREE());
    // The pictures are a second mesh in the walls' cluster, as they hang on the walls. The shader
    // references made here are temporaries that live until the whole statement ends, so each
    // pointer from Get() is valid while MakeMesh runs.
    std::vector<std::vector<GRAPHIC_MESH_REF>> cluster_meshes = {
        {MakeMesh(floor, shader("dojo_floor", FLOOR_TEXTURE).Get(), *zone)},
        {MakeMesh(mat, shader("dojo_mat", MAT_TEXTURE).Get(), *zone)},
        {MakeMesh(walls, shader("dojo_walls", WALL_TEXTURE).Get(), *zone),
         MakeMesh(pictures, shader(kind.Name + "_dojo_picture", kind.Name + "_dojo_picture").Get(), *zone)}};
    // An arena without benches gets no bench cluster, which spares MakeMesh an empty vertex list
    // with no bounds to take.
    if (!benches.empty())
        cluster_meshes.push_back({MakeMesh(benches, shader("dojo_benches", FLOOR_TEXTURE).Get(), *zone)});
    for (const std::vector<GRAPHIC_MESH_REF> &meshes : cluster_meshes)
        tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(MakeCluster(meshes).Get()));
    // Built once all the clusters are in the table, since the tree is made from them.
    tree->Build();
    zone->BoxTree = tree.Get();

    for (size_t index = 0; index < Arena.Probes.size(); ++index)
        zone->IrradianceSamplePointTable.AppendItem(
            MakeProbe(Arena.Probes[index], GetProbeFileName(kind, INT32(index))));
    return zone;
}

// Builds one stand as a zone of its own, with one upright triangle per spectator. Stand 0 is at
// the -Z end and stand 1 at the +Z end, each in a single mesh and cluster.
GRAPHIC_STATIC_ZONE_REF DATA_DOJO_BUILDER::MakeStandZone(const DATA_DOJO_KIND &kind, INT32 stand_index)
{
    GRAPHIC_STATIC_ZONE_REF zone(new GRAPHIC_STATIC_ZONE());
    zone->ZoneIdentifier = PRIMITIVE_TEXT((kind.Name + "_dojo_public" + std::to_string(stand_index)).c_str());
    zone->ZoneIndex = 0;
    zone->ZoneVertexCenter = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    zone->ZoneVertexScale = 1.0f;

    // Seen from the mat, each spectator faces it: the triangle's normal points to the hall's middle.
    const REAL32 side = stand_index == 0 ? -1.0f : 1.0f;
    const MATH_VECTOR_3 normal(0.0f, 0.0f, -side);
    // Keeps 1 metre free at each side wall. A hall 20 wide leaves 18, and 18 / 0.55 = 32.7 gives
    // 32 seats a row; a very narrow hall still gets one.
    const REAL32 half_width = Arena.Hall.X * 0.5f - 1.0f;
    const INT32 per_row = std::max(INT32(1), INT32(half_width * 2.0f / STAND_SPACING));
    std::vector<DOJO_VERTEX> spectators;
    // Seeded only from the stand's index and the length of the kind's name, so a build repeats
    // exactly. Kinds with names of equal length dress their stands alike.
    UINT32 sequence = UINT32(stand_index) * 7u + UINT32(kind.Name.size());
    for (INT32 row = 0; row < STAND_ROW_COUNT; ++row)
    {
        // In a hall 20 long, row 0 is 10 - 0.4 - 1.8 = 7.8 from the middle and the last row 9.6,
        // on the side of this stand.
        const REAL32 z = side * (Arena.Hall.Z * 0.5f - STAND_WALL_GAP -
                                 REAL32(STAND_ROW_COUNT - 1 - row) * STAND_ROW_DEPTH);
        const REAL32 ground = REAL32(row) * STAND_ROW_RISE;
        for (INT32 seat = 0; seat < per_row; ++seat)
        {
            // A linear congruential step, whose unsigned overflow wraps around as the language
            // defines. The colour is picked from the upper bits because the low bits of such a
            // sequence repeat after a few steps.
            sequence = sequence * 1103515245u + 12345u;
            const MATH_VECTOR_3 &color =
                SPECTATOR_COLORS[(sequence >> 16) % (sizeof(SPECTATOR_COLORS) / sizeof(SPECTATOR_COLORS[0]))];
            // Rows alternate their seats by half a spacing, so that a row looks between the one before.
            const REAL32 x = -half_width + (REAL32(seat) + (row % 2 == 0 ? 0.25f : 0.75f)) * STAND_SPACING;
            // The place (x, ground) is the middle of the spectator's foot. Left and right mean
            // towards -X and +X, not as seen from the mat, which is why the order of the corners
            // below depends on the side.
            const MATH_VECTOR_3 left(x - SPECTATOR_SIZE[0] * 0.5f, ground, z);
            const MATH_VECTOR_3 right(x + SPECTATOR_SIZE[0] * 0.5f, ground, z);
            const MATH_VECTOR_3 top(x, ground + SPECTATOR_SIZE[1], z);
            // Counter-clockwise seen from the mat.
            const bool it_faces_plus_z = side < 0.0f;
            spectators.push_back({left, normal, color, MATH_VECTOR_2(0.0f, 1.0f)});
            spectators.push_back({it_faces_plus_z ? right : top, normal, color,
                                  it_faces_plus_z ? MATH_VECTOR_2(1.0f, 1.0f) : MATH_VECTOR_2(0.5f, 0.0f)});
            spectators.push_back({it_faces_plus_z ? top : right, normal, Scale(color, 1.2f),
                                  it_faces_plus_z ? MATH_VECTOR_2(0.5f, 0.0f) : MATH_VECTOR_2(1.0f, 1.0f)});
        }
    }

    const COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader =
        Models.MakeShader("dojo_audience_shader", CROWD_EFFECT, {});
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(new SPATIAL_STATIC_CLUSTER_BOX_TREE());
    tree->StaticClusterTable.AppendItem(
        SPATIAL_STATIC_CLUSTER_REF(MakeCluster({MakeMesh(spectators, shader.Get(), *zone)}).Get()));
    tree->Build();
    zone->BoxTree = tree.Get();
    return zone;
}

// Writes one "x,y,z" line per flash, the stand at -Z first. With the present constants they go off
// at 3 x 0.45 + 0.9 + 0.5 = 2.75 above the ground, one row's depth in front of the last row.
std::string DATA_DOJO_BUILDER::MakeFlashFileText() const
{
    std::string text;
    char line[96];
    const REAL32 half_width = Arena.Hall.X * 0.5f - 1.0f;
    const REAL32 top = REAL32(STAND_ROW_COUNT - 1) * STAND_ROW_RISE + SPECTATOR_SIZE[1] + FLASH_LIFT;
    for (const REAL32 side : {-1.0f, 1.0f})
    {
        const REAL32 z = side * (Arena.Hall.Z * 0.5f - STAND_WALL_GAP - STAND_ROW_DEPTH);
        for (INT32 index = 0; index < FLASH_COUNT_PER_STAND; ++index)
        {
            // Each flash sits in the middle of one of five equal parts of the stand's width. For a
            // half width of 9 the places are -7.2, -3.6, 0, 3.6 and 7.2.
            const REAL32 x = -half_width + half_width * 2.0f * (REAL32(index) + 0.5f) / FLASH_COUNT_PER_STAND;
            std::snprintf(line, sizeof(line), "%f,%f,%f\n", x, top, z);
            text += line;
        }
    }
    return text;
}

// Turns the arena's few flight keys into evenly timed samples by linear interpolation. It needs at
// least two keys, with rising times, as it reads a key and its follower and divides by the time
// between them. The flight is reset first, so that no earlier samples remain in its curves.
void DATA_DOJO_BUILDER::MakeFlight(SPATIAL_PERSPECTIVE_CAMERA_INFO &flight, const DATA_DOJO_KIND &kind) const
{
    flight = SPATIAL_PERSPECTIVE_CAMERA_INFO();
    flight.Name = PRIMITIVE_TEXT((kind.Name + "_dojo_animated_camera").c_str());
    const std::vector<DATA_DOJO_FLIGHT_KEY> &keys = Arena.Flight;
    const REAL32 duration = keys.back().Time;
    // One more sample than there are steps, so that both ends are included. At 10 keys per second,
    // a flight of 2.04 seconds would get 20 steps and 21 samples.
    const INT32 sample_count = INT32(std::lround(duration * DATA_DOJO_LIST::FLIGHT_KEYS_PER_SECOND)) + 1;
    size_t segment = 0;
    for (INT32 sample = 0; sample < sample_count; ++sample)
    {
        // The last sample is set to the duration itself, so the flight ends exactly on its last
        // key even when the duration is no whole number of steps.
        const REAL32 time = sample + 1 == sample_count
                                ? duration
                                : std::min(REAL32(sample) / DATA_DOJO_LIST::FLIGHT_KEYS_PER_SECOND, duration);
        // Times only rise, so the segment moves forward and never back. The first condition stops
        // it at the last pair of keys; the final sample then has the fraction 1 there instead of
        // reading past the end.
        while (segment + 2 < keys.size() && keys[segment + 1].Time <= time)
            ++segment;
        const DATA_DOJO_FLIGHT_KEY &from = keys[segment];
        const DATA_DOJO_FLIGHT_KEY &to = keys[segment + 1];
        // The clamp holds the first key's values for samples earlier than that key, should its
        // time be above 0.
        const REAL32 fraction = std::clamp((time - from.Time) / (to.Time - from.Time), 0.0f, 1.0f);
        const MATH_VECTOR_3 eye = from.Eye + (to.Eye - from.Eye) * fraction;
        const MATH_VECTOR_3 target = from.Target + (to.Target - from.Target) * fraction;
        const REAL32 degrees = from.FieldOfView + (to.FieldOfView - from.FieldOfView) * fraction;
        // The flight's rotation turns (0, 0, 1) to the eye's back: pitch about X, then yaw about Y.
        const MATH_VECTOR_3 direction = GetDirection(target - eye);
        // Each pass adds one sample to each of the three curves, so that the same index means the
        // same moment in all of them. A view along -Z gives pitch 0 and yaw 0, and a view along +X
        // a yaw of -90 degrees. The clamp guards asin against a component that rounding has pushed
        // just past 1.
        flight.PositionCurve.SampleTable.AppendItem(eye);
        flight.RotationCurve.SampleTable.AppendItem(MATH_EULER(
            std::asin(std::clamp(direction.Y, -1.0f, 1.0f)), std::atan2(-direction.X, -direction.Z), 0.0f));
        // The keys hold degrees and the curve radians: 60 becomes about 1.0472.
        flight.YAngleCurve.SampleTable.AppendItem(degrees * 0.017453292f);
    }
}

// Wraps the zone in a region, saves that to disk and takes the bytes of the two files into the
// table, since the region is saved to a path and not to memory. Answers false, with an error in
// the report, when a step fails.
bool DATA_DOJO_BUILDER::SaveRegion(const GRAPHIC_STATIC_ZONE_REF &zone, const std::string &region_name,
                                   DATA_GENERATED_FILE_TABLE &generated)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION());
    region->GraphicRegion->StaticZoneTable.AppendItem(zone);
    const std::string folder = MakeScratchFolderPath();
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(folder)))
    {
        Report.AddError("the scratch folder cannot be made: " + folder);
        return false;
    }
    // A failure is only remembered here, not returned at once, so that the loop and the removal
    // below still clear the scratch folder.
    bool it_succeeds = region->Save(GetPrimitiveText(folder + region_name));
    for (const char *suffix : {"_graphic_region.bin", "_solid_region.bin"})
    {
        const std::string file_name = region_name + suffix;
        const PRIMITIVE_TEXT path = GetPrimitiveText(folder + file_name);
        // After a failure nothing more is read, but the loop goes on to delete the files. The
        // table's key is the bare file name, without the scratch folder.
        if (it_succeeds && !PhysicalReadBytes(generated[file_name], path))
        {
            Report.AddError(file_name + " cannot be read back");
            it_succeeds = false;
        }
        PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(path);
    }
    // Comes after the loop has deleted both files, so that the folder is empty by then.
    PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(GetPrimitiveText(folder));
    // When a file could not be read back, this line follows the more exact error above. The
    // pending error's text, if there is one, is taken and appended.
    if (!it_succeeds)
        Report.AddError(region_name + " cannot be saved" + (IsErrorPending() ? ": " + TakeError() : ""));
    return it_succeeds;
}

// Makes everything of one kind, and stops at the first region that cannot be saved; entries made
// before that stay in the table, so its content counts only when the answer is true. It writes no
// pools itself.
bool DATA_DOJO_BUILDER::WriteKind(const DATA_DOJO_KIND &kind, DATA_GENERATED_FILE_TABLE &generated)
{
    const GRAPHIC_STATIC_ZONE_REF zone = MakeZone(kind);
    // Held beyond this call, as the stands are below: a zone keeps its meshes, and a mesh that
    // goes hands its shader back to the pool.
    Zones.push_back(zone);
    for (INT32 index = 0; index < zone->IrradianceSamplePointTable.GetItemCount(); ++index)
        generated[GetProbeFileName(kind, index)] =
            GetTextBytes(MakeProbeFileText(*zone->IrradianceSamplePointTable[index]));
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> flight(new SPATIAL_PERSPECTIVE_CAMERA_INFO());
    MakeFlight(*flight, kind);
    for (INT32 stand_index = 0; stand_index < 2; ++stand_index)
    {
        const GRAPHIC_STATIC_ZONE_REF stand = MakeStandZone(kind, stand_index);
        Zones.push_back(stand);
        if (!SaveRegion(stand, kind.Name + "_dojo_public" + std::to_string(stand_index), generated))
            return false;
    }
    // The name comes from the audience manager's own function, so that the tool and the game's
    // code share one rule for it.
    generated[GAME_AUDIENCE_MANAGER::GetFlashFileName(kind.Name)] = GetTextBytes(MakeFlashFileText());
    return SaveRegion(zone, kind.Name + "_dojo", generated) &&
           Models.WriteObject(kind.Name + "_dojo_animated_camera.bin",
                              *SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType(), flight.Get(), generated);
}

// Builds the flash as a flat star in the XY plane around the origin, with a root node named after
// the kind. The model must outlive the writing of the builder's pools, which is why it is returned
// to the caller to keep.
GRAPHIC_DYNAMIC_MODEL_REF MakeFlashModel(DATA_MODEL_BUILDER &builder, const DATA_DOJO_KIND &kind)
{
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->SetName(PRIMITIVE_NAME(("flash_" + kind.Name).c_str()));
    model->SetRootNode(root.Get());
    // A fan about the middle, once counter-clockwise seen from +Z and once seen from -Z, so that
    // it shows whichever way it is turned.
    std::vector<DOJO_VERTEX> vertices;
    // Tips and roots alternate, which gives 16 rim points 22.5 degrees apart. The count must stay
    // even: index 16 wraps to the angle of point 0, and its parity then picks the tip's radius and
    // colour as well, closing the star.
    const INT32 rim_count = FLASH_RAY_COUNT * 2;
    const auto rim = [&](INT32 index, REAL32 side)
    {
        const REAL32 angle = 6.2831853f * REAL32(index % rim_count) / REAL32(rim_count);
        const REAL32 radius = FLASH_RADII[index % 2];
        return DOJO_VERTEX{MATH_VECTOR_3(radius * std::cos(angle), radius * std::sin(angle), 0.0f),
                           MATH_VECTOR_3(0.0f, 0.0f, side), FLASH_RIM_COLORS[index % 2],
                           MATH_VECTOR_2(0.0f, 0.0f)};
    };
    for (const REAL32 side : {1.0f, -1.0f})
    {
        const DOJO_VERTEX middle{MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, side),
                                 FLASH_MIDDLE_COLOR, MATH_VECTOR_2(0.0f, 0.0f)};
        for (INT32 index = 0; index < rim_count; ++index)
        {
            vertices.push_back(middle);
            // Swapping the two rim points turns the winding round for the side seen from -Z. Both
            // sides together make 2 x 16 triangles, or 96 vertices.
            vertices.push_back(rim(side > 0.0f ? index : index + 1, side));
            vertices.push_back(rim(side > 0.0f ? index + 1 : index, side));
        }
    }
    builder.AddStaticModel(*model, *root, "audience_flash", vertices, DATA_DOJO_BUILDER::FLASH_EFFECT, {});
    return model;
}

// One builder serves all the kinds, so their flashes share its pools, which are written once after
// the last entity. If an entity fails, it returns before the pools are written.
bool WriteFlashModels(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                      const std::vector<DATA_DOJO_KIND> &kinds, DATA_GENERATED_FILE_TABLE &generated)
{
    DATA_MODEL_BUILDER builder(report, "audience", skeleton);
    // A mesh hands its shader back to the pool when it goes: the models live until the pools
    // are written.
    std::vector<GRAPHIC_DYNAMIC_MODEL_REF> models;
    for (const DATA_DOJO_KIND &kind : kinds)
    {
        models.push_back(MakeFlashModel(builder, kind));
        if (!builder.WriteEntity(GAME_AUDIENCE_MANAGER::GetFlashEntityName(kind.Name), *models.back(),
                                 generated))
            return false;
    }
    return builder.WritePools(generated);
}
