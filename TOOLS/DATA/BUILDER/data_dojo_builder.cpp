/*
 * Builds the files of each arena: its region, two stand regions with the spectators, the light
 * text of its probes, the places of the camera flashes and the camera flight, and for all arenas
 * together the flash models. WriteKind drives the work for one arena. MakeZone has the Append
 * functions gather triangles by texture in a DOJO_PARTS, then turns each texture's vertices into a
 * mesh, a cluster and an entry of the box tree. SaveRegion passes a zone through files in a
 * scratch folder and reads their bytes into the generated table. Lengths are in metres with Y up,
 * the hall's floor lies at height 0, and vertex colours run from 0 to 255.
 */
#include "TOOLS/DATA/BUILDER/data_dojo_builder.h"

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
#include "TOOLS/DATA/BUILDER/data_vertex_bounds.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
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
// The textures, each repeated every so many metres; the plain white one stretched over lamps,
// openings and the sky, coloured by the vertices.
constexpr const char *FLOOR_TEXTURE = "wood";
constexpr const char *MAT_TEXTURE = "tatami";
constexpr const char *WALL_TEXTURE = "walls";
constexpr const char *PLAIN_TEXTURE = "dummy";
constexpr REAL32 FLOOR_TILE = 2.0f;
constexpr REAL32 MAT_TILE = 2.0f;
constexpr REAL32 WALL_TILE = 4.0f;
// The spectators' clothes, picked by a fixed sequence so that every build is the same.
const MATH_VECTOR_3 SPECTATOR_COLORS[] = {
    MATH_VECTOR_3(200.0f, 60.0f, 50.0f),   MATH_VECTOR_3(40.0f, 90.0f, 180.0f),
    MATH_VECTOR_3(230.0f, 200.0f, 60.0f),  MATH_VECTOR_3(60.0f, 150.0f, 80.0f),
    MATH_VECTOR_3(235.0f, 235.0f, 230.0f), MATH_VECTOR_3(50.0f, 50.0f, 60.0f),
    MATH_VECTOR_3(160.0f, 80.0f, 170.0f),  MATH_VECTOR_3(220.0f, 130.0f, 60.0f)};
// A spectator's colour is a draw modulo this count, so adding a colour also changes the clothes of
// the spectators already there.
constexpr UINT32 SPECTATOR_COLOR_COUNT = sizeof(SPECTATOR_COLORS) / sizeof(SPECTATOR_COLORS[0]);
// The spectators' picture: seated figures side by side, each drawn in a triangle standing on its
// base, which its spectator's triangle shows; the triangle's size for a figure of the seated
// height, and the share of the picture's height the triangles take.
constexpr const char *SPECTATOR_TEXTURE = "spectators";
// The picture's width is split into this many equal strips: figure 3 takes u from 3 / 8 = 0.375 to
// 0.5. The picture must hold as many figures.
constexpr UINT32 SPECTATOR_FIGURE_COUNT = 8;
constexpr REAL32 SPECTATOR_TRIANGLE_WIDTH = 0.8f;
constexpr REAL32 SPECTATOR_TRIANGLE_HEIGHT = 1.2f;
// The triangle's tip has v = 0 and its base v = 0.75, so the lowest quarter of the picture is not
// shown.
constexpr REAL32 SPECTATOR_PICTURE_SHARE = 0.75f;
// The least and greatest of the spectators' sizes.
constexpr REAL32 SPECTATOR_SCALES[2] = {0.86f, 1.08f};
// The camera flashes: one every so many metres of a tier, just above a seated spectator's head.
constexpr REAL32 FLASH_SPACING = 5.0f;
// Added to the seat's height and the spectator's height when the flash places are written.
constexpr REAL32 FLASH_LIFT = 0.1f;
// The colours of trees, stone and a lantern's light.
const MATH_VECTOR_3 TRUNK_COLOR(106.0f, 74.0f, 48.0f);
// The first colours the lower, wider cone of the crown and the second the upper one.
const MATH_VECTOR_3 LEAF_COLORS[2] = {MATH_VECTOR_3(46.0f, 106.0f, 46.0f),
                                      MATH_VECTOR_3(70.0f, 130.0f, 56.0f)};
const MATH_VECTOR_3 STONE_COLOR(154.0f, 150.0f, 140.0f);
const MATH_VECTOR_3 LANTERN_LIGHT_COLOR(255.0f, 216.0f, 144.0f);
// The sky dome's rings from the horizon up and its segments around.
constexpr INT32 SKY_RING_COUNT = 6;
// 24 segments are 15 degrees each, and so are the 6 rings over the 90 degrees from the horizon to
// the top.
constexpr INT32 SKY_SEGMENT_COUNT = 24;
// The camera flash: a star of rays, their tips' and their roots' distance from its middle, and
// the colours of its middle, tips and roots.
constexpr INT32 FLASH_RAY_COUNT = 8;
// The index is the parity of the rim point: even points are tips at 0.35, odd points are roots at
// 0.1. The rim colours use the same index, so both tables must keep this order.
constexpr REAL32 FLASH_RADII[2] = {0.35f, 0.1f};
const MATH_VECTOR_3 FLASH_MIDDLE_COLOR(255.0f, 255.0f, 255.0f);
const MATH_VECTOR_3 FLASH_RIM_COLORS[2] = {MATH_VECTOR_3(255.0f, 240.0f, 190.0f),
                                           MATH_VECTOR_3(255.0f, 255.0f, 235.0f)};
// The irradiance basis constants: bands 0, 1 and 2.
constexpr REAL32 BASIS_00 = 0.282095f;
// These are the usual factors of the real spherical harmonics. BASIS_1 is the square root of 3 /
// (4 pi) and serves the three linear terms; BASIS_2 serves the products xy, yz and xz, BASIS_20
// the term 3zz - 1 and BASIS_22 the term xx - yy.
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
    // An edge of 10 m with a tile of 2 m gives texture coordinates from 0 to 5. A tile of 0
    // stretches the texture once over the quad whatever its size, which lamps, marks and boards
    // use.
    const REAL32 u_size = tile > 0.0f ? u_edge.GetLength() / tile : 1.0f;
    const REAL32 v_size = tile > 0.0f ? v_edge.GetLength() / tile : 1.0f;
    // The corners go round the quad, which the two triangles below rely on. The v coordinate is 0
    // at the far end of the v edge, so a picture on an upright quad has its v = 0 row at the top.
    const DOJO_VERTEX corners[4] = {{corner, normal, color, MATH_VECTOR_2(0.0f, v_size)},
                                    {corner + u_edge, normal, color, MATH_VECTOR_2(u_size, v_size)},
                                    {corner + u_edge + v_edge, normal, color, MATH_VECTOR_2(u_size, 0.0f)},
                                    {corner + v_edge, normal, color, MATH_VECTOR_2(0.0f, 0.0f)}};
    // The sign of the cross product against the normal tells which way the edges wind, so callers
    // may pass them in either order. A floor with edges +X and +Z has a cross product of -Y
    // against the normal +Y, so the last two corners of each triangle are exchanged: 0, 2, 1 and
    // 0, 3, 2.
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
    // The minimum must not exceed the maximum on any axis: a negative size would put the top face
    // below the box with its normal still pointing up. Each face repeats the texture by its own
    // edge lengths, so a long box is not stretched.
    const MATH_VECTOR_3 size = maximum - minimum;
    const MATH_VECTOR_3 x(size.X, 0.0f, 0.0f);
    const MATH_VECTOR_3 y(0.0f, size.Y, 0.0f);
    const MATH_VECTOR_3 z(0.0f, 0.0f, size.Z);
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
    // A copy is moved into the zone's stored form, since the bounding volumes below need the world
    // places. With the centre at 0 and the scale at 1, as both zone makers set them, the two are
    // equal.
    std::vector<DOJO_VERTEX> stored = vertices;
    for (DOJO_VERTEX &vertex : stored)
        vertex.Position = (vertex.Position - zone.ZoneVertexCenter) * zone.ZoneVertexScale;
    GRAPHIC_MESH_REF mesh = DATA_MODEL_BUILDER::MakeStaticMesh(stored);
    mesh->BoundingBox = mesh->RootBoundingBox = GetVerticesBoundingBox(vertices);
    // The sphere sits at the box's middle and its radius is half the diagonal: a box of 2 x 4 x 4
    // has the half size (1, 2, 2) and so the radius 3.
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
        cluster->MeshTable.AppendItem(meshes[index]);
        // The first mesh sets the box instead of being merged, so that whatever box a new cluster
        // starts with does not take part in the union.
        cluster->BoundingBox = index == 0 ? meshes[index]->RootBoundingBox
                                          : GetUnion(cluster->BoundingBox, meshes[index]->RootBoundingBox);
    }
    return cluster;
}

// The colour scaled, each channel kept within 0 to 255.
MATH_VECTOR_3 Scale(const MATH_VECTOR_3 &color, REAL32 factor)
{
    return MATH_VECTOR_3(std::min(color.X * factor, 255.0f), std::min(color.Y * factor, 255.0f),
                         std::min(color.Z * factor, 255.0f));
}

// The unit direction of the vector; +Y for a vector of no length.
MATH_VECTOR_3 GetDirection(const MATH_VECTOR_3 &vector)
{
    // The length is tested to avoid a division by zero, which would occur for a probe placed
    // exactly at a light or a camera whose target is its eye.
    const REAL32 length = vector.GetLength();
    return length > 0.0f ? vector * (1.0f / length) : MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
}

// Appends the triangle, wound counter-clockwise seen from the normal's side.
void AppendTriangle(std::vector<DOJO_VERTEX> &vertices, const MATH_VECTOR_3 &a, MATH_VECTOR_3 b,
                    MATH_VECTOR_3 c, const MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &color)
{
    // The corners b and c are taken by value so that they can be exchanged here when the given
    // order winds away from the normal. A triangle without area has a product of 0 and keeps its
    // order.
    const MATH_VECTOR_3 cross = (b - a).GetCrossProduct(c - a);
    if (cross.X * normal.X + cross.Y * normal.Y + cross.Z * normal.Z < 0.0f)
        std::swap(b, c);
    // Texture places go by the wound order and not by the arguments: after an exchange, the place
    // (0.5, 0) belongs to the corner that was passed as b.
    vertices.push_back({a, normal, color, MATH_VECTOR_2(0.0f, 1.0f)});
    vertices.push_back({b, normal, color, MATH_VECTOR_2(1.0f, 1.0f)});
    vertices.push_back({c, normal, color, MATH_VECTOR_2(0.5f, 0.0f)});
}

// The box of the two corners, whichever way they lie.
GEOMETRIC_BOX GetBox(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return GEOMETRIC_BOX(
        MATH_VECTOR_3(std::min(first.X, second.X), std::min(first.Y, second.Y), std::min(first.Z, second.Z)),
        MATH_VECTOR_3(std::max(first.X, second.X), std::max(first.Y, second.Y), std::max(first.Z, second.Z)));
}

// Appends the wall of the side, facing the hall, around its openings, and behind each opening
// what is seen through it.
void AppendWall(std::vector<DOJO_VERTEX> &walls, std::vector<DOJO_VERTEX> &plain,
                const DATA_DOJO_ARENA &arena, DATA_DOJO_SIDE side, const MATH_VECTOR_3 &color)
{
    // South and north walls run along X, so their length comes from the hall's X and their
    // distance from the middle from its Z; the other two are the reverse. In a hall of 20 by 30, a
    // south wall reaches from -10 to 10 and stands 15 out.
    const bool it_runs_along_x = side == DATA_DOJO_SIDE::SOUTH || side == DATA_DOJO_SIDE::NORTH;
    const REAL32 half_length = (it_runs_along_x ? arena.Hall.X : arena.Hall.Z) * 0.5f;
    const REAL32 out = (it_runs_along_x ? arena.Hall.Z : arena.Hall.X) * 0.5f;
    const REAL32 height = arena.Hall.Y;
    const MATH_VECTOR_3 inward = GetDojoSidePoint(side, 0.0f, -1.0f, 0.0f);
    std::vector<const DATA_DOJO_OPENING *> openings;
    // The wall is cut into upright columns at the sides of its openings. Starting with both wall
    // ends makes a wall without openings a single column.
    std::vector<REAL32> edges = {-half_length, half_length};
    for (const DATA_DOJO_OPENING &opening : arena.Openings)
    {
        if (opening.Side != side)
            continue;
        openings.push_back(&opening);
        // The sides are clamped to the wall, so an opening that reaches past a corner does not
        // lengthen the wall.
        for (const REAL32 edge :
             {opening.Offset - opening.Width * 0.5f, opening.Offset + opening.Width * 0.5f})
            edges.push_back(std::clamp(edge, -half_length, half_length));
        const REAL32 top = std::min(opening.Bottom + opening.Height, height);
        // The quad seen through the opening stands 5 cm behind the wall. Its u edge is the
        // difference of two side points, which leaves only the direction along the wall and drops
        // the part that depends on the place.
        AppendQuad(
            plain, GetDojoSidePoint(side, opening.Offset - opening.Width * 0.5f, out + 0.05f, opening.Bottom),
            GetDojoSidePoint(side, opening.Width, 0.0f, 0.0f) - GetDojoSidePoint(side, 0.0f, 0.0f, 0.0f),
            MATH_VECTOR_3(0.0f, top - opening.Bottom, 0.0f), inward, opening.Color, 0.0f);
    }
    // With a half length of 10 and an opening 4 wide at offset 2, the sorted edges are -10, 0, 4
    // and 10, which makes three columns: -10 to 0, 0 to 4 and 4 to 10.
    std::sort(edges.begin(), edges.end());
    for (size_t index = 0; index + 1 < edges.size(); ++index)
    {
        const REAL32 from = edges[index];
        const REAL32 to = edges[index + 1];
        // Openings that share a side, or end at the wall's end, leave two equal edges; the empty
        // column between them is passed over.
        if (to - from < 0.001f)
            continue;
        // Since the sides of all openings are column borders, an opening covers a column wholly or
        // not at all. Testing the column's middle decides this without comparing equal numbers at
        // a border.
        const REAL32 middle = (from + to) * 0.5f;
        // The heights of the column that no opening takes, from the ground up.
        std::vector<std::pair<REAL32, REAL32>> holes;
        for (const DATA_DOJO_OPENING *opening : openings)
            if (std::abs(middle - opening->Offset) < opening->Width * 0.5f)
                holes.emplace_back(opening->Bottom, std::min(opening->Bottom + opening->Height, height));
        std::sort(holes.begin(), holes.end());
        REAL32 bottom = 0.0f;
        // A hole of no height at the top of the wall closes the list, so that the loop also fills
        // the piece above the last opening. In a wall 6 high with a hole from 1 to 3, the pieces
        // are 0 to 1 and 3 to 6.
        holes.emplace_back(height, height);
        for (const auto &[hole_bottom, hole_top] : holes)
        {
            if (hole_bottom > bottom + 0.001f)
                AppendQuad(walls, GetDojoSidePoint(side, from, out, bottom),
                           GetDojoSidePoint(side, to - from, 0.0f, 0.0f) -
                               GetDojoSidePoint(side, 0.0f, 0.0f, 0.0f),
                           MATH_VECTOR_3(0.0f, hole_bottom - bottom, 0.0f), inward, color, WALL_TILE);
            // The greater value is kept because openings may overlap: after a hole from 1 to 4, a
            // hole from 2 to 3 must not bring the wall back down to 3.
            bottom = std::max(bottom, hole_top);
        }
    }
}

// Appends a pitched roof seen from both sides, its ridge along z.
void AppendRoof(std::vector<DOJO_VERTEX> &vertices, const DATA_DOJO_ROOF &roof)
{
    // The roof is centred on its given X and Z, and its eaves are a height above level 0, not
    // above the ground of a platform.
    const REAL32 half_width = roof.Width * 0.5f;
    const REAL32 z0 = roof.CenterZ - roof.Depth * 0.5f;
    const MATH_VECTOR_3 along(0.0f, 0.0f, roof.Depth);
    const MATH_VECTOR_3 ridge(roof.CenterX, roof.Eaves + roof.Rise, z0);
    for (const REAL32 side : {-1.0f, 1.0f})
    {
        const MATH_VECTOR_3 eave(roof.CenterX + side * half_width, roof.Eaves, z0);
        const MATH_VECTOR_3 up_slope = ridge - eave;
        // The slope climbs by Rise over half the width, so its perpendicular swaps the two
        // numbers. A roof 8 wide that rises 3 has the half width 4 and the outward direction (0.6,
        // 0.8, 0) on its +X side.
        const MATH_VECTOR_3 outward = GetDirection(MATH_VECTOR_3(side * roof.Rise, half_width, 0.0f));
        AppendQuad(vertices, eave, along, up_slope, outward, roof.Color, FLOOR_TILE);
        // The same quad again with the opposite normal, which AppendQuad winds the other way
        // round, so the slope is seen from inside the hall as well; there it is darker.
        AppendQuad(vertices, eave, along, up_slope, -outward, Scale(roof.Color, 0.7f), FLOOR_TILE);
    }
    // The gables at both ends are also laid twice, once for each facing, which makes four
    // triangles.
    for (const REAL32 z : {z0, z0 + roof.Depth})
        for (const REAL32 facing : {-1.0f, 1.0f})
            AppendTriangle(vertices, MATH_VECTOR_3(roof.CenterX - half_width, roof.Eaves, z),
                           MATH_VECTOR_3(roof.CenterX + half_width, roof.Eaves, z),
                           MATH_VECTOR_3(roof.CenterX, roof.Eaves + roof.Rise, z),
                           MATH_VECTOR_3(0.0f, 0.0f, facing), Scale(roof.Color, 0.8f));
}

// Appends the trusses across the hall: a lower chord and posts up to the top of the walls.
void AppendTrusses(std::vector<DOJO_VERTEX> &vertices, const DATA_DOJO_ARENA &arena)
{
    const DATA_DOJO_TRUSSES &trusses = arena.Trusses;
    const REAL32 half_width = arena.Hall.X * 0.5f;
    for (INT32 index = 0; index < trusses.Count; ++index)
    {
        // The depth is divided into equal shares with a truss in the middle of each: three trusses
        // in a hall 30 deep stand at -10, 0 and 10.
        const REAL32 z = -arena.Hall.Z * 0.5f + arena.Hall.Z * (REAL32(index) + 0.5f) / REAL32(trusses.Count);
        AppendBox(vertices, MATH_VECTOR_3(-half_width, trusses.Height, z - 0.15f),
                  MATH_VECTOR_3(half_width, trusses.Height + 0.3f, z + 0.15f), trusses.Color, FLOOR_TILE);
        // Where the chord lies less than half a metre below the top of the walls there is hardly
        // room for posts, so only the chord is made.
        if (arena.Hall.Y - trusses.Height < 0.5f)
            continue;
        // Posts stand 3 m apart from 1.5 m inside one wall and stop 1 m before the other. A hall
        // 20 wide gets six, from -8.5 to 6.5.
        for (REAL32 x = -half_width + 1.5f; x < half_width - 1.0f; x += 3.0f)
            AppendBox(vertices, MATH_VECTOR_3(x - 0.08f, trusses.Height + 0.3f, z - 0.08f),
                      MATH_VECTOR_3(x + 0.08f, arena.Hall.Y, z + 0.08f), Scale(trusses.Color, 0.85f),
                      FLOOR_TILE);
    }
}

// Appends the tier's steps, a row each; a tier off the ground shows its underside too.
void AppendTierSteps(std::vector<DOJO_VERTEX> &vertices, const DATA_DOJO_TIER &tier, REAL32 ground)
{
    // A tier more than 1.5 m above the ground is a balcony: its slab begins 0.6 m under its base,
    // so a base of 3 gives a bottom of 2.4. Other tiers are solid down to the ground. The bottom
    // is the same for all rows, so the higher rows are thicker.
    const bool it_floats = tier.Base > ground + 1.5f;
    const REAL32 bottom = it_floats ? tier.Base - 0.6f : ground;
    for (INT32 row = 0; row < tier.RowCount; ++row)
    {
        // The top is kept at least 5 cm above the bottom, so that the first row of a tier whose
        // base is the ground itself still has a box with some height.
        const REAL32 top = std::max(tier.Base + REAL32(row) * DATA_DOJO_LIST::ROW_RISE, bottom + 0.05f);
        // Which corner is the lesser one depends on the side the tier stands on, so GetBox sorts
        // the coordinates before AppendBox, which needs them in order.
        const GEOMETRIC_BOX box =
            GetBox(GetDojoSidePoint(tier.Side, tier.Center - tier.Length * 0.5f,
                                    tier.Front + REAL32(row) * DATA_DOJO_LIST::ROW_DEPTH, bottom),
                   GetDojoSidePoint(tier.Side, tier.Center + tier.Length * 0.5f,
                                    tier.Front + REAL32(row + 1) * DATA_DOJO_LIST::ROW_DEPTH, top));
        // Odd rows are darker, which tells neighbouring steps apart.
        const MATH_VECTOR_3 color = Scale(tier.Color, row % 2 == 0 ? 1.0f : 0.85f);
        AppendBox(vertices, box.Minimum, box.Maximum, color, WALL_TILE);
        // AppendBox leaves the bottom open, and a balcony is seen from below.
        if (it_floats)
            AppendQuad(vertices, box.Minimum, MATH_VECTOR_3(box.Maximum.X - box.Minimum.X, 0.0f, 0.0f),
                       MATH_VECTOR_3(0.0f, 0.0f, box.Maximum.Z - box.Minimum.Z),
                       MATH_VECTOR_3(0.0f, -1.0f, 0.0f), Scale(color, 0.6f), WALL_TILE);
    }
}

// Appends a cone of six sides about the vertical through the base's middle, its base closed.
void AppendCone(std::vector<DOJO_VERTEX> &vertices, const MATH_VECTOR_3 &base, REAL32 radius, REAL32 height,
                const MATH_VECTOR_3 &color)
{
    constexpr INT32 SIDE_COUNT = 6;
    const MATH_VECTOR_3 apex = base + MATH_VECTOR_3(0.0f, height, 0.0f);
    for (INT32 index = 0; index < SIDE_COUNT; ++index)
    {
        // The last side ends at the angle of a full turn, which meets the first corner again and
        // closes the cone.
        const REAL32 angles[2] = {6.2831853f * REAL32(index) / SIDE_COUNT,
                                  6.2831853f * REAL32(index + 1) / SIDE_COUNT};
        const MATH_VECTOR_3 first =
            base + MATH_VECTOR_3(radius * std::cos(angles[0]), 0.0f, radius * std::sin(angles[0]));
        const MATH_VECTOR_3 second =
            base + MATH_VECTOR_3(radius * std::cos(angles[1]), 0.0f, radius * std::sin(angles[1]));
        // Points level from the axis to the middle of the side and gives the normal its horizontal
        // part. The upward part added to it is the radius and not the height, so the shading of a
        // tall cone is that of a flat one.
        const MATH_VECTOR_3 middle = (first + second) * 0.5f - base;
        AppendTriangle(vertices, first, second, apex,
                       GetDirection(middle + MATH_VECTOR_3(0.0f, radius, 0.0f)),
                       Scale(color, index % 2 == 0 ? 1.0f : 0.85f));
        AppendTriangle(vertices, first, second, base, MATH_VECTOR_3(0.0f, -1.0f, 0.0f), Scale(color, 0.6f));
    }
}

// Appends a tree: its trunk and a crown of two cones.
void AppendTree(std::vector<DOJO_VERTEX> &vertices, const DATA_DOJO_TREE &tree, REAL32 ground)
{
    // Half the trunk's width: 12 percent of the crown's radius, so 0.24 for a radius of 2, but no
    // less than 0.15 for a small tree.
    const REAL32 trunk = std::max(0.15f, tree.Radius * 0.12f);
    const REAL32 height = tree.Height;
    AppendBox(vertices, MATH_VECTOR_3(tree.CenterX - trunk, ground, tree.CenterZ - trunk),
              MATH_VECTOR_3(tree.CenterX + trunk, ground + height * 0.45f, tree.CenterZ + trunk), TRUNK_COLOR,
              WALL_TILE);
    // For a tree 5 high the trunk ends at 2.25, the lower cone spans 1.5 to 3.75 and the upper one
    // 2.75 to 5. The overlaps hide the trunk's open end and the gap between the cones.
    AppendCone(vertices, MATH_VECTOR_3(tree.CenterX, ground + height * 0.3f, tree.CenterZ), tree.Radius,
               height * 0.45f, LEAF_COLORS[0]);
    AppendCone(vertices, MATH_VECTOR_3(tree.CenterX, ground + height * 0.55f, tree.CenterZ),
               tree.Radius * 0.7f, height * 0.45f, LEAF_COLORS[1]);
}

// Appends a stone lantern: its foot, its post, its light box glowing on four sides and its cap.
void AppendLantern(std::vector<DOJO_VERTEX> &stone, std::vector<DOJO_VERTEX> &plain,
                   const DATA_DOJO_LANTERN &lantern, REAL32 ground)
{
    const MATH_VECTOR_3 foot(lantern.CenterX, ground, lantern.CenterZ);
    const REAL32 height = lantern.Height;
    const auto box = [&](REAL32 half, REAL32 from, REAL32 to)
    {
        AppendBox(stone, foot + MATH_VECTOR_3(-half, from, -half), foot + MATH_VECTOR_3(half, to, half),
                  STONE_COLOR, WALL_TILE);
    };
    // The heights are shares of the lantern's height while the half widths are fixed. A lantern 2
    // high has its foot up to 0.24, its post to 1, a plate to 1.12, the light box to 1.56 and the
    // cap to 2.
    box(0.3f, 0.0f, height * 0.12f);
    box(0.12f, height * 0.12f, height * 0.5f);
    box(0.3f, height * 0.5f, height * 0.56f);
    box(0.22f, height * 0.56f, height * 0.78f);
    for (INT32 side = 0; side < 4; ++side)
    {
        const MATH_VECTOR_3 facing = GetDojoSidePoint(DATA_DOJO_SIDE(side), 0.0f, 1.0f, 0.0f);
        // The horizontal direction at a right angle to the facing, along which the pane's width
        // runs.
        const MATH_VECTOR_3 right(facing.Z, 0.0f, -facing.X);
        // The glowing pane stands 0.225 from the axis, 5 mm outside the light box's half width of
        // 0.22, so the two surfaces do not fall into one plane and flicker. It takes 0.6 to 0.74
        // of the height, within the box's 0.56 to 0.78.
        AppendQuad(plain, foot + facing * 0.225f - right * 0.12f + MATH_VECTOR_3(0.0f, height * 0.6f, 0.0f),
                   right * 0.24f, MATH_VECTOR_3(0.0f, height * 0.14f, 0.0f), facing, LANTERN_LIGHT_COLOR,
                   0.0f);
    }
    AppendCone(stone, foot + MATH_VECTOR_3(0.0f, height * 0.78f, 0.0f), 0.45f, height * 0.22f, STONE_COLOR);
}

// Appends the sky dome about the origin, seen from inside: its colour from the horizon's to the
// top's, and a skirt of the horizon's colour down to the ground.
void AppendSky(std::vector<DOJO_VERTEX> &vertices, const DATA_DOJO_ARENA &arena)
{
    const REAL32 radius = arena.GetSkyRadius();
    const auto point = [&](INT32 ring, INT32 segment)
    {
        // Ring 0 is the horizon and ring 6 the top of the dome, with 15 degrees from one to the
        // next.
        const REAL32 elevation = 1.5707963f * REAL32(ring) / SKY_RING_COUNT;
        const REAL32 around = 6.2831853f * REAL32(segment) / SKY_SEGMENT_COUNT;
        return MATH_VECTOR_3(radius * std::cos(elevation) * std::cos(around), radius * std::sin(elevation),
                             radius * std::cos(elevation) * std::sin(around));
    };
    const auto color = [&](INT32 ring)
    {
        // The second sky colour belongs to the horizon and the first to the top, so ring 3 gets
        // the even mixture of both.
        const REAL32 share = REAL32(ring) / SKY_RING_COUNT;
        return arena.SkyColors[1] + (arena.SkyColors[0] - arena.SkyColors[1]) * share;
    };
    for (INT32 segment = 0; segment < SKY_SEGMENT_COUNT; ++segment)
    {
        for (INT32 ring = 0; ring < SKY_RING_COUNT; ++ring)
        {
            const MATH_VECTOR_3 corners[4] = {point(ring, segment), point(ring, segment + 1),
                                              point(ring + 1, segment + 1), point(ring + 1, segment)};
            // The dome is centred on the origin, so the way from a patch's middle back to the
            // origin is its inward side.
            const MATH_VECTOR_3 inward = -GetDirection((corners[0] + corners[2]) * 0.5f);
            const MATH_VECTOR_3 low = color(ring);
            const MATH_VECTOR_3 high = color(ring + 1);
            // The triangles are gathered apart first, because AppendTriangle gives all three
            // corners one colour and may exchange two of them. The colours are then set by height:
            // a corner above the middle between the two rings belongs to the upper ring.
            std::vector<DOJO_VERTEX> quad;
            AppendTriangle(quad, corners[0], corners[1], corners[2], inward, low);
            // In the last ring the two upper corners meet at the top, so the second triangle would
            // have no area and is left out.
            if (ring + 1 < SKY_RING_COUNT)
                AppendTriangle(quad, corners[0], corners[2], corners[3], inward, low);
            // Each corner takes the colour of its ring.
            for (DOJO_VERTEX &vertex : quad)
                vertex.Color = vertex.Position.Y > (corners[0].Y + corners[3].Y) * 0.5f ? high : low;
            vertices.insert(vertices.end(), quad.begin(), quad.end());
        }
        const MATH_VECTOR_3 first = point(0, segment);
        const MATH_VECTOR_3 second = point(0, segment + 1);
        // The skirt hangs from the horizon to half a metre below the ground, so that no gap shows
        // between the dome and the ground. With the ground at -1 it drops 1.5 m.
        const MATH_VECTOR_3 drop(0.0f, arena.GetGroundHeight() - 0.5f, 0.0f);
        AppendQuad(vertices, first + drop, second - first, -drop, -GetDirection(first + second),
                   Scale(arena.GroundColor, 0.8f), 0.0f);
    }
}

// Adds the light's irradiance coefficients: its colour times the basis at its direction, in
// the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22.
void AddLightCoefficients(REAL32 (&coefficients)[3][9], const MATH_VECTOR_3 &direction,
                          const REAL32 (&color)[3])
{
    // The direction must have unit length, as the basis terms are written for a point of the unit
    // sphere.
    const REAL32 x = direction.X;
    const REAL32 y = direction.Y;
    const REAL32 z = direction.Z;
    // For a light straight above, (0, 1, 0), L00 is 0.282095, L1-1 is 0.488603, L20 is -0.315392,
    // L22 is -0.546274 and the others are 0.
    const REAL32 basis[9] = {BASIS_00,
                             BASIS_1 * y,
                             BASIS_1 * z,
                             BASIS_1 * x,
                             BASIS_2 * x * y,
                             BASIS_2 * y * z,
                             BASIS_20 * (3.0f * z * z - 1.0f),
                             BASIS_2 * x * z,
                             BASIS_22 * (x * x - y * y)};
    // The values are added to what the table holds, so several lights can be summed; the caller
    // must begin with zeros.
    for (INT32 channel = 0; channel < 3; ++channel)
        for (INT32 index = 0; index < 9; ++index)
            coefficients[channel][index] += color[channel] * basis[index];
}

// The name of a scratch folder of the process below the current folder, ending with '\'.
std::string MakeScratchFolderPath()
{
    // The random number keeps two runs in the same current folder from using, and deleting, each
    // other's files.
    return std::string(GetAbsolutePhysicalPath(PRIMITIVE_TEXT(".\\")).GetCharacters()) + "datatool_dojo_" +
           std::to_string(std::random_device()()) + "\\";
}
// The meshes of a zone by texture, in the order of first use, so that the file is the same at every
// build; a deque, so that adding a part keeps the others in place.
class DOJO_PARTS
{
public:
    // The vertices of the texture's mesh, begun at its first use.
    std::vector<DOJO_VERTEX> &operator()(const std::string &texture)
    {
        // A plain search suits the handful of textures of an arena. Callers hold a returned
        // reference while they ask for another texture, as the calls of AppendWall and
        // AppendLantern do with two parts at once, so references must survive a later call.
        for (auto &[name, vertices] : Parts)
            if (name == texture)
                return vertices;
        // The entry is made by the request alone, so a part may stay without vertices; MakeZone
        // passes over such parts.
        Parts.emplace_back(texture, std::vector<DOJO_VERTEX>());
        return Parts.back().second;
    }

    std::deque<std::pair<std::string, std::vector<DOJO_VERTEX>>> Parts;
};

// The floor of the hall, or the ground and the raised deck of an arena on a platform.
void AppendGround(DOJO_PARTS &part, const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    const MATH_VECTOR_3 half_hall = arena.Hall * 0.5f;
    const MATH_VECTOR_3 up(0.0f, 1.0f, 0.0f);
    const REAL32 ground = arena.GetGroundHeight();
    // The mat's level is height 0 in both cases. With a platform it is the deck's top that lies at
    // 0 and the ground that lies lower, so the mat and the benches need no offset of their own.
    if (arena.PlatformHeight > 0.0f)
    {
        AppendQuad(part(WALL_TEXTURE), MATH_VECTOR_3(-half_hall.X, ground, -half_hall.Z),
                   MATH_VECTOR_3(arena.Hall.X, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, arena.Hall.Z), up,
                   arena.GroundColor, FLOOR_TILE);
        const REAL32 half_deck[2] = {arena.PlatformSize[0] * 0.5f, arena.PlatformSize[1] * 0.5f};
        // The deck reaches from the ground up to height 0, which needs a ground height below 0.
        AppendBox(part(FLOOR_TEXTURE), MATH_VECTOR_3(-half_deck[0], ground, -half_deck[1]),
                  MATH_VECTOR_3(half_deck[0], 0.0f, half_deck[1]), kind.FloorColor, FLOOR_TILE);
    }
    else
        AppendQuad(part(FLOOR_TEXTURE), MATH_VECTOR_3(-half_hall.X, 0.0f, -half_hall.Z),
                   MATH_VECTOR_3(arena.Hall.X, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, arena.Hall.Z), up,
                   kind.FloorColor, FLOOR_TILE);
}

// The mat, its contest area and the two marks.
void AppendMat(DOJO_PARTS &part, const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    const MATH_VECTOR_3 up(0.0f, 1.0f, 0.0f);
    std::vector<DOJO_VERTEX> &mat = part(MAT_TEXTURE);
    const MATH_VECTOR_3 half_mat(arena.MatSize[0] * 0.5f, 0.0f, arena.MatSize[1] * 0.5f);
    AppendBox(mat, MATH_VECTOR_3(-half_mat.X, 0.0f, -half_mat.Z),
              MATH_VECTOR_3(half_mat.X, MAT_HEIGHT, half_mat.Z), kind.SafetyColor, MAT_TILE);
    // The mat's top, the contest area and the marks lie at 0.05, 0.051 and 0.052. The millimetre
    // between them keeps the surfaces out of one plane, where they would flicker.
    AppendQuad(mat,
               MATH_VECTOR_3(-arena.ContestSize[0] * 0.5f, MAT_HEIGHT + 0.001f, -arena.ContestSize[1] * 0.5f),
               MATH_VECTOR_3(arena.ContestSize[0], 0.0f, 0.0f),
               MATH_VECTOR_3(0.0f, 0.0f, arena.ContestSize[1]), up, kind.ContestColor, MAT_TILE);
    // A mark's two numbers are the X and Z of its middle, and its index also picks its colour, so
    // the order of the arena's marks matters.
    for (INT32 index = 0; index < 2; ++index)
        AppendQuad(mat,
                   MATH_VECTOR_3(arena.Marks[index][0] - MARK_SIZE[0] * 0.5f, MAT_HEIGHT + 0.002f,
                                 arena.Marks[index][1] - MARK_SIZE[1] * 0.5f),
                   MATH_VECTOR_3(MARK_SIZE[0], 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, MARK_SIZE[1]), up,
                   MARK_COLORS[index], 0.0f);
}

// The sky, or the walls and the ceiling; the roofs and the trusses.
void AppendEnclosure(DOJO_PARTS &part, const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    const MATH_VECTOR_3 half_hall = arena.Hall * 0.5f;
    // An arena under the sky gets neither walls nor a ceiling, and the openings it may list are
    // then not used. Roofs and trusses are added in both cases.
    if (arena.ItHasSky)
        AppendSky(part(PLAIN_TEXTURE), arena);
    else
    {
        for (INT32 side = 0; side < 4; ++side)
            AppendWall(part(WALL_TEXTURE), part(PLAIN_TEXTURE), arena, DATA_DOJO_SIDE(side), kind.WallColor);
        // A flat ceiling is laid only where there is no roof, as it would hide the roof's
        // underside from the hall.
        if (arena.Roofs.empty())
            AppendQuad(part(WALL_TEXTURE), MATH_VECTOR_3(-half_hall.X, arena.Hall.Y, -half_hall.Z),
                       MATH_VECTOR_3(arena.Hall.X, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, arena.Hall.Z),
                       MATH_VECTOR_3(0.0f, -1.0f, 0.0f), Scale(kind.WallColor, 0.6f), WALL_TILE);
    }
    for (const DATA_DOJO_ROOF &roof : arena.Roofs)
        AppendRoof(part(FLOOR_TEXTURE), roof);
    if (arena.Trusses.Count > 0)
        AppendTrusses(part(FLOOR_TEXTURE), arena);
}

// What stands in the hall: benches, pillars, tiers, rigs, trees, lanterns and boards.
void AppendFurniture(DOJO_PARTS &part, const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    const REAL32 ground = arena.GetGroundHeight();
    for (const DATA_DOJO_BENCH &bench : arena.Benches)
        AppendBox(part(FLOOR_TEXTURE),
                  MATH_VECTOR_3(bench.CenterX - bench.Width * 0.5f, 0.0f, bench.CenterZ - bench.Depth * 0.5f),
                  MATH_VECTOR_3(bench.CenterX + bench.Width * 0.5f, bench.Height,
                                bench.CenterZ + bench.Depth * 0.5f),
                  Scale(kind.FloorColor, 0.8f), FLOOR_TILE);
    // A pillar starts at the ground, but its Height is counted from level 0: with the ground at
    // -1, a Height of 4 gives a pillar 5 m tall. Benches stand on level 0 instead.
    for (const DATA_DOJO_PILLAR &pillar : arena.Pillars)
        AppendBox(
            part(FLOOR_TEXTURE),
            MATH_VECTOR_3(pillar.CenterX - pillar.Size * 0.5f, ground, pillar.CenterZ - pillar.Size * 0.5f),
            MATH_VECTOR_3(pillar.CenterX + pillar.Size * 0.5f, pillar.Height,
                          pillar.CenterZ + pillar.Size * 0.5f),
            pillar.Color, FLOOR_TILE);
    for (const DATA_DOJO_TIER &tier : arena.Tiers)
        AppendTierSteps(part(WALL_TEXTURE), tier, ground);
    for (const DATA_DOJO_RIG &rig : arena.Rigs)
    {
        // A rig is a dark box 0.3 m thick, centred on its given place.
        const MATH_VECTOR_3 half(rig.Width * 0.5f, 0.15f, rig.Depth * 0.5f);
        AppendBox(part(WALL_TEXTURE), rig.Center - half, rig.Center + half,
                  MATH_VECTOR_3(40.0f, 40.0f, 48.0f), WALL_TILE);
        // The lamp pane hangs 1 cm under the box, facing down, and takes 90 percent of the width
        // and the depth: half.X * 1.8 is 0.9 of the whole width, so a rig 2 m wide has a pane of
        // 1.8 m.
        AppendQuad(part(PLAIN_TEXTURE),
                   MATH_VECTOR_3(rig.Center.X - half.X * 0.9f, rig.Center.Y - half.Y - 0.01f,
                                 rig.Center.Z - half.Z * 0.9f),
                   MATH_VECTOR_3(half.X * 1.8f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, half.Z * 1.8f),
                   MATH_VECTOR_3(0.0f, -1.0f, 0.0f), rig.Color, 0.0f);
    }
    for (const DATA_DOJO_TREE &tree : arena.Trees)
        AppendTree(part(WALL_TEXTURE), tree, ground);
    for (const DATA_DOJO_LANTERN &lantern : arena.Lanterns)
        AppendLantern(part(WALL_TEXTURE), part(PLAIN_TEXTURE), lantern, ground);
    for (const DATA_DOJO_BOARD &board : arena.Boards)
    {
        const MATH_VECTOR_3 facing = GetDojoSidePoint(board.Facing, 0.0f, 1.0f, 0.0f);
        // The u edge runs left to right as seen from the side the board faces.
        const MATH_VECTOR_3 right(facing.Z, 0.0f, -facing.X);
        // The board's own texture names the part, so boards with the same picture share a mesh and
        // each further picture adds a cluster to the zone. The corner passed is the lower left one
        // as seen from the front.
        AppendQuad(part(board.Texture),
                   board.Center - right * (board.Width * 0.5f) -
                       MATH_VECTOR_3(0.0f, board.Height * 0.5f, 0.0f),
                   right * board.Width, MATH_VECTOR_3(0.0f, board.Height, 0.0f), facing,
                   MATH_VECTOR_3(255.0f, 255.0f, 255.0f), 0.0f);
    }
}

} // namespace

DATA_DOJO_BUILDER::DATA_DOJO_BUILDER(DATA_REPORT &report, const DATA_SKELETON &skeleton)
    : Report(report), Models(report, "dojo", skeleton)
{
}

// Names count from 1 while indices count from 0: index 0 gives a name with "_probe_1_". MakeZone
// stores this name in the probe and WriteKind files the text under it, so both must take it from
// here.
std::string DATA_DOJO_BUILDER::GetProbeFileName(const DATA_DOJO_KIND &kind, INT32 probe_index)
{
    return kind.Name + "_dojo_probe_" + std::to_string(probe_index + 1) + "_lights.txt";
}

// Makes the probe for one place from the arena's first three lights and its ambient colour. It
// fills both the plain light values, which MakeProbeFileText writes out, and the nine coefficients
// for each colour channel.
GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF DATA_DOJO_BUILDER::MakeProbe(const DATA_DOJO_ARENA &arena,
                                                                 const MATH_VECTOR_3 &place,
                                                                 const std::string &file_name)
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF probe(new GRAPHIC_IRRADIANCE_SAMPLE_POINT());
    probe->Position = place;
    probe->ConfigurationFilePath = PRIMITIVE_TEXT(file_name.c_str());
    REAL32 coefficients[3][9] = {};
    MATH_VECTOR_3 light_sum(0.0f, 0.0f, 0.0f);
    // A probe has room for three lights, so the arena must list at least three; further ones are
    // not used.
    for (INT32 index = 0; index < 3; ++index)
    {
        const DATA_DOJO_LIGHT &light = arena.Lights[size_t(index)];
        const REAL32 color[3] = {light.Color.X / 255.0f, light.Color.Y / 255.0f, light.Color.Z / 255.0f};
        probe->LightColorTable[index] = RASTER_RGBA_REAL_PIXEL(color[0], color[1], color[2], 1.0f);
        // The direction leads from the probe to the light. Distance plays no part: a near and a
        // far light in the same direction count alike.
        probe->LightDirectionTable[index] = GetDirection(light.Position - place);
        AddLightCoefficients(coefficients, probe->LightDirectionTable[index], color);
        light_sum += light.Position;
    }
    const REAL32 ambient[3] = {arena.Ambient.X / 255.0f, arena.Ambient.Y / 255.0f, arena.Ambient.Z / 255.0f};
    probe->AmbientColor = RASTER_RGBA_REAL_PIXEL(ambient[0], ambient[1], ambient[2], 1.0f);
    // Ambient light comes evenly from all directions, so it touches only the constant term: an
    // ambient value of 0.5 adds 0.5 * 3.5449 = 1.772 to L00.
    for (INT32 channel = 0; channel < 3; ++channel)
        coefficients[channel][0] += ambient[channel] * AMBIENT_00;
    probe->AverageLightPosition = light_sum * (1.0f / 3.0f);
    for (INT32 index = 0; index < 9; ++index)
    {
        probe->RedCoefficientTable[index] = coefficients[0][index];
        probe->GreenCoefficientTable[index] = coefficients[1][index];
        probe->BlueCoefficientTable[index] = coefficients[2][index];
    }
    return probe;
}

// Writes the colours as whole numbers from 0 to 255 and the directions with six decimals. The
// probe's place and coefficients are not part of the text.
std::string DATA_DOJO_BUILDER::MakeProbeFileText(const GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe)
{
    std::string text;
    char line[160];
    const auto add_color = [&](const char *name, const RASTER_RGBA_REAL_PIXEL &color)
    {
        // Rounding undoes the division by 255 made in MakeProbe. Cutting off the fraction could
        // turn a value that came back just under 128 into 127.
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
        // A light straight above, (0, 1, 0), is written as 0, 0, -1, and reading that as (x, -z,
        // y) gives (0, 1, 0) again.
        std::snprintf(line, sizeof(line), "light_%d_direction=%.6f,%.6f,%.6f\n", INT32(index + 1),
                      direction.X, direction.Z, -direction.Y);
        text += line;
    }
    add_color("ambient_color", probe.AmbientColor);
    return text;
}

// Makes the zone of the arena itself, without its spectators, which MakeStandZone puts into zones
// of their own.
GRAPHIC_STATIC_ZONE_REF DATA_DOJO_BUILDER::MakeZone(const DATA_DOJO_KIND &kind)
{
    const DATA_DOJO_ARENA &arena = kind.Arena;
    GRAPHIC_STATIC_ZONE_REF zone(new GRAPHIC_STATIC_ZONE());
    zone->ZoneIdentifier = PRIMITIVE_TEXT((kind.Name + "_dojo").c_str());
    zone->ZoneIndex = 0;
    // A centre of 0 and a scale of 1 make the stored vertices equal to the world places. They must
    // be set before the meshes are made, because MakeMesh reads them.
    zone->ZoneVertexCenter = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    zone->ZoneVertexScale = 1.0f;

    // The order of these four calls decides which texture is used first and so the order of the
    // clusters in the file.
    DOJO_PARTS part;
    AppendGround(part, kind);
    AppendMat(part, kind);
    AppendEnclosure(part, kind);
    AppendFurniture(part, kind);

    // One cluster a texture, in the order of first use.
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(new SPATIAL_STATIC_CLUSTER_BOX_TREE());
    for (const auto &[texture, vertices] : part.Parts)
    {
        // A wall without openings, for example, asks for the plain texture and adds nothing to it.
        // A mesh without vertices would have no meaningful box for the tree.
        if (vertices.empty())
            continue;
        // The shader's name depends on the texture and not on the arena.
        const COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader =
            Models.MakeShader("dojo_" + texture + "_shader", EFFECT, {{"DiffuseTexture", texture}});
        tree->StaticClusterTable.AppendItem(
            SPATIAL_STATIC_CLUSTER_REF(MakeCluster({MakeMesh(vertices, shader.Get(), *zone)}).Get()));
    }
    // The tree is built once, after the last cluster is in its table.
    tree->Build();
    zone->BoxTree = tree.Get();

    for (size_t index = 0; index < arena.Probes.size(); ++index)
        zone->IrradianceSamplePointTable.AppendItem(
            MakeProbe(arena, arena.Probes[index], GetProbeFileName(kind, INT32(index))));
    return zone;
}

// Makes the zone of one stand: a triangle for each taken seat of the tiers that carry this stand's
// number, all in one mesh. The steps under the spectators belong to the zone of the arena.
GRAPHIC_STATIC_ZONE_REF DATA_DOJO_BUILDER::MakeStandZone(const DATA_DOJO_KIND &kind, INT32 stand_index)
{
    GRAPHIC_STATIC_ZONE_REF zone(new GRAPHIC_STATIC_ZONE());
    zone->ZoneIdentifier = PRIMITIVE_TEXT((kind.Name + "_dojo_public" + std::to_string(stand_index)).c_str());
    zone->ZoneIndex = 0;
    zone->ZoneVertexCenter = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    zone->ZoneVertexScale = 1.0f;

    std::vector<DOJO_VERTEX> spectators;
    // The sequence starts from the stand and the length of the arena's name and uses no clock or
    // random device, so a build can be repeated with the same result.
    UINT32 sequence = UINT32(stand_index) * 7u + UINT32(kind.Name.size());
    for (const DATA_DOJO_TIER &tier : kind.Arena.Tiers)
    {
        if (tier.Stand != stand_index)
            continue;
        // Each spectator faces the mat: the triangle's normal points to the hall's middle.
        const MATH_VECTOR_3 normal = GetDojoSidePoint(tier.Side, 0.0f, -1.0f, 0.0f);
        // The quotient is cut to whole seats, and a tier shorter than one spacing still gets one
        // seat per row.
        const INT32 per_row = std::max(INT32(1), INT32(tier.Length / DATA_DOJO_LIST::SEAT_SPACING));
        for (INT32 row = 0; row < tier.RowCount; ++row)
        {
            // Spectators sit in the middle of the row's depth, at the height of its step.
            const REAL32 out = tier.Front + (REAL32(row) + 0.5f) * DATA_DOJO_LIST::ROW_DEPTH;
            const REAL32 seat_height = tier.Base + REAL32(row) * DATA_DOJO_LIST::ROW_RISE;
            for (INT32 seat = 0; seat < per_row; ++seat)
            {
                // One step of a linear congruential generator; the unsigned product wraps around
                // at 32 bits by rule. The step is taken before the seat is found empty or not, so
                // changing a tier's Fill leaves the draws of the other seats as they were.
                sequence = sequence * 1103515245u + 12345u;
                // The upper 16 bits are used because the low bits of such a generator repeat after
                // few steps.
                const UINT32 draw = sequence >> 16;
                // The draw's last three digits decide whether the seat is taken. With a Fill of
                // 0.8, a draw of 12345 gives 345, which is below 800, so someone sits there; 12345
                // / 1000 = 12 then picks colour 12 % 8 = 4. A Fill of 0 leaves all seats empty and
                // 1 takes them all.
                if (REAL32(draw % 1000u) >= tier.Fill * 1000.0f)
                    continue;
                const MATH_VECTOR_3 &color = SPECTATOR_COLORS[(draw / 1000u) % SPECTATOR_COLOR_COUNT];
                // The figure and size of the spectator, mixed from the same draw.
                const UINT32 mixed = draw * 2654435761u;
                const UINT32 figure = (mixed >> 20) % SPECTATOR_FIGURE_COUNT;
                // The remainder runs from 0 to 100, so the scale moves between 0.86 and 1.08 in a
                // hundred steps; a remainder of 50 gives 0.97.
                const REAL32 scale = SPECTATOR_SCALES[0] + (SPECTATOR_SCALES[1] - SPECTATOR_SCALES[0]) *
                                                               REAL32((mixed >> 8) % 101u) / 100.0f;
                // Rows alternate their seats by half a spacing, so that a row looks between the one before.
                const REAL32 along =
                    tier.Center - tier.Length * 0.5f +
                    (REAL32(seat) + (row % 2 == 0 ? 0.25f : 0.75f)) * DATA_DOJO_LIST::SEAT_SPACING;
                // Half the triangle's base: 0.4 m at a scale of 1. The base and the height use the
                // same scale, so the figure keeps its proportions.
                const REAL32 half = SPECTATOR_TRIANGLE_WIDTH * scale * 0.5f;
                const REAL32 left = REAL32(figure) / REAL32(SPECTATOR_FIGURE_COUNT);
                const REAL32 right = REAL32(figure + 1) / REAL32(SPECTATOR_FIGURE_COUNT);
                // The base corners take the two edges of the figure's strip and the tip its
                // middle: for figure 3 the u values are 0.375, 0.5 and 0.4375.
                DOJO_VERTEX corners[3] = {
                    {GetDojoSidePoint(tier.Side, along - half, out, seat_height), normal, color,
                     MATH_VECTOR_2(left, SPECTATOR_PICTURE_SHARE)},
                    {GetDojoSidePoint(tier.Side, along + half, out, seat_height), normal, color,
                     MATH_VECTOR_2(right, SPECTATOR_PICTURE_SHARE)},
                    {GetDojoSidePoint(tier.Side, along, out, seat_height + SPECTATOR_TRIANGLE_HEIGHT * scale),
                     normal, color, MATH_VECTOR_2((left + right) * 0.5f, 0.0f)}};
                // Counter-clockwise seen from the mat.
                const MATH_VECTOR_3 cross = (corners[1].Position - corners[0].Position)
                                                .GetCrossProduct(corners[2].Position - corners[0].Position);
                // Whole vertices are exchanged, so each corner keeps its texture place and the
                // figure is not distorted.
                if (cross.X * normal.X + cross.Y * normal.Y + cross.Z * normal.Z < 0.0f)
                    std::swap(corners[1], corners[2]);
                spectators.insert(spectators.end(), corners, corners + 3);
            }
        }
    }

    const COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader =
        Models.MakeShader("dojo_audience_shader", CROWD_EFFECT, {{"DiffuseTexture", SPECTATOR_TEXTURE}});
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(new SPATIAL_STATIC_CLUSTER_BOX_TREE());
    tree->StaticClusterTable.AppendItem(
        SPATIAL_STATIC_CLUSTER_REF(MakeCluster({MakeMesh(spectators, shader.Get(), *zone)}).Get()));
    tree->Build();
    zone->BoxTree = tree.Get();
    return zone;
}

// Writes one line "x,y,z" for each flash, tier by tier, for the tiers of both stands. Each tier
// needs at least one row, since the row is a remainder by the row count.
std::string DATA_DOJO_BUILDER::MakeFlashFileText(const DATA_DOJO_ARENA &arena)
{
    std::string text;
    char line[96];
    for (const DATA_DOJO_TIER &tier : arena.Tiers)
    {
        // The count is rounded to the nearest and is at least 1: a tier of 23 m gives 4.6 and so 5
        // flashes.
        const INT32 count = std::max(INT32(1), INT32(std::lround(tier.Length / FLASH_SPACING)));
        for (INT32 index = 0; index < count; ++index)
        {
            // Over a seat of a row taken in turn, at a seated spectator's head height.
            const INT32 row = (index * 3) % tier.RowCount;
            // Each flash sits in the middle of an equal share of the tier: with 5 flashes on 23 m
            // the shares are 4.6 m, so the first is 2.3 m from the end and the next 6.9 m. With 4
            // rows, the rows taken are 0, 3, 2, 1 and 0 again.
            const MATH_VECTOR_3 place = GetDojoSidePoint(
                tier.Side,
                tier.Center - tier.Length * 0.5f + tier.Length * (REAL32(index) + 0.5f) / REAL32(count),
                tier.Front + (REAL32(row) + 0.5f) * DATA_DOJO_LIST::ROW_DEPTH,
                tier.Base + REAL32(row) * DATA_DOJO_LIST::ROW_RISE + DATA_DOJO_LIST::SPECTATOR_HEIGHT +
                    FLASH_LIFT);
            std::snprintf(line, sizeof(line), "%f,%f,%f\n", place.X, place.Y, place.Z);
            text += line;
        }
    }
    return text;
}

// Samples the flight's keys at a fixed rate with straight lines between them. It needs at least
// two keys, the first at time 0, with times that rise from key to key, since each segment divides
// by its duration.
void DATA_DOJO_BUILDER::MakeFlight(SPATIAL_PERSPECTIVE_CAMERA_INFO &flight, const DATA_DOJO_KIND &kind) const
{
    flight = SPATIAL_PERSPECTIVE_CAMERA_INFO();
    flight.Name = PRIMITIVE_TEXT((kind.Name + "_dojo_animated_camera").c_str());
    const std::vector<DATA_DOJO_FLIGHT_KEY> &keys = kind.Arena.Flight;
    const REAL32 duration = keys.back().Time;
    // The extra sample is the one at the end: a flight of 10 s has ten times the rate plus one
    // samples, with both ends included.
    const INT32 sample_count = INT32(std::lround(duration * DATA_DOJO_LIST::FLIGHT_KEYS_PER_SECOND)) + 1;
    size_t segment = 0;
    for (INT32 sample = 0; sample < sample_count; ++sample)
    {
        // The last sample is set to the duration itself, so that the flight ends exactly on its
        // last key even when the duration is not a whole number of sample steps.
        const REAL32 time = sample + 1 == sample_count
                                ? duration
                                : std::min(REAL32(sample) / DATA_DOJO_LIST::FLIGHT_KEYS_PER_SECOND, duration);
        // Time only rises, so the segment only moves forward. With keys at 0, 2 and 5, the sample
        // at 2 moves to the second segment with a fraction of 0. The limit keeps a next key
        // available at the end of the flight.
        while (segment + 2 < keys.size() && keys[segment + 1].Time <= time)
            ++segment;
        const DATA_DOJO_FLIGHT_KEY &from = keys[segment];
        const DATA_DOJO_FLIGHT_KEY &to = keys[segment + 1];
        const REAL32 fraction = std::clamp((time - from.Time) / (to.Time - from.Time), 0.0f, 1.0f);
        const MATH_VECTOR_3 eye = from.Eye + (to.Eye - from.Eye) * fraction;
        const MATH_VECTOR_3 target = from.Target + (to.Target - from.Target) * fraction;
        const REAL32 degrees = from.FieldOfView + (to.FieldOfView - from.FieldOfView) * fraction;
        // The flight's rotation turns (0, 0, 1) to the eye's back: pitch about X, then yaw about Y.
        const MATH_VECTOR_3 direction = GetDirection(target - eye);
        // Each sample adds one item to all three curves, which keeps their indices in step.
        flight.PositionCurve.SampleTable.AppendItem(eye);
        // Looking along -Z gives a pitch and a yaw of 0, and looking along -X a yaw of 90 degrees.
        // The clamp keeps a rounding error just above 1 from making the arcsine undefined.
        flight.RotationCurve.SampleTable.AppendItem(MATH_EULER(
            std::asin(std::clamp(direction.Y, -1.0f, 1.0f)), std::atan2(-direction.X, -direction.Z), 0.0f));
        // The field of view goes from degrees to radians: 45 becomes 0.785.
        flight.YAngleCurve.SampleTable.AppendItem(degrees * 0.017453292f);
    }
}

// Puts the zone into a new region, saves that region under the given name and moves the resulting
// files into the generated table. The save works on files, hence the way through a scratch folder.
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
    bool it_succeeds = region->Save(GetPrimitiveText(folder + region_name));
    // The loop goes on after a failure: reading is then skipped, but each file is still deleted,
    // so that the folder can be removed afterwards.
    for (const char *suffix : {"_graphic_region.bin", "_solid_region.bin"})
    {
        const std::string file_name = region_name + suffix;
        const PRIMITIVE_TEXT path = GetPrimitiveText(folder + file_name);
        // The table's entry is made by the access itself, so a failed read leaves an entry behind;
        // the caller must go by the result and not by the names in the table.
        if (it_succeeds && !PhysicalReadBytes(generated[file_name], path))
        {
            Report.AddError(file_name + " cannot be read back");
            it_succeeds = false;
        }
        PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(path);
    }
    PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(GetPrimitiveText(folder));
    if (!it_succeeds)
        Report.AddError(region_name + " cannot be saved" + (IsErrorPending() ? ": " + TakeError() : ""));
    return it_succeeds;
}

// Writes all files of one arena into the table and stops at the first failure, which leaves the
// files made before it in the table. The flash models are not among them, as WriteFlashModels
// makes those for all arenas at once.
bool DATA_DOJO_BUILDER::WriteKind(const DATA_DOJO_KIND &kind, DATA_GENERATED_FILE_TABLE &generated)
{
    const GRAPHIC_STATIC_ZONE_REF zone = MakeZone(kind);
    // The zones are kept in the member beyond this call, because their meshes hold shaders of the
    // models' pool and would hand them back on their end.
    Zones.push_back(zone);
    for (INT32 index = 0; index < zone->IrradianceSamplePointTable.GetItemCount(); ++index)
        generated[GetProbeFileName(kind, index)] =
            GetTextBytes(MakeProbeFileText(*zone->IrradianceSamplePointTable[index]));
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> flight(new SPATIAL_PERSPECTIVE_CAMERA_INFO());
    MakeFlight(*flight, kind);
    // Stands are numbered 0 and 1. A tier with any other stand number still gets its steps and its
    // flashes, but no spectators.
    for (INT32 stand_index = 0; stand_index < 2; ++stand_index)
    {
        const GRAPHIC_STATIC_ZONE_REF stand = MakeStandZone(kind, stand_index);
        Zones.push_back(stand);
        if (!SaveRegion(stand, kind.Name + "_dojo_public" + std::to_string(stand_index), generated))
            return false;
    }
    // The name comes from the class of the game that deals with the audience, so the two sides
    // cannot drift apart.
    generated[GAME_AUDIENCE_MANAGER::GetFlashFileName(kind.Name)] =
        GetTextBytes(MakeFlashFileText(kind.Arena));
    // The flight is written only when the region was saved.
    return SaveRegion(zone, kind.Name + "_dojo", generated) &&
           Models.WriteObject(kind.Name + "_dojo_animated_camera.bin",
                              *SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType(), flight.Get(), generated);
}

// Makes the model of one arena's camera flash: a flat star about the origin, under a root node
// named after the arena.
GRAPHIC_DYNAMIC_MODEL_REF MakeFlashModel(DATA_MODEL_BUILDER &builder, const DATA_DOJO_KIND &kind)
{
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->SetName(PRIMITIVE_NAME(("flash_" + kind.Name).c_str()));
    model->SetRootNode(root.Get());
    // A fan about the middle, once counter-clockwise seen from +Z and once seen from -Z, so that
    // it shows whichever way it is turned.
    std::vector<DOJO_VERTEX> vertices;
    // Tips and roots alternate round the rim, so 8 rays need 16 points, 22.5 degrees apart.
    const INT32 rim_count = FLASH_RAY_COUNT * 2;
    const auto rim = [&](INT32 index, REAL32 side)
    {
        // The remainder brings point 16 back to the angle of point 0. Both are even, so the radius
        // agrees too and the star closes.
        const REAL32 angle = 6.2831853f * REAL32(index % rim_count) / REAL32(rim_count);
        const REAL32 radius = FLASH_RADII[index % 2];
        return DOJO_VERTEX{MATH_VECTOR_3(radius * std::cos(angle), radius * std::sin(angle), 0.0f),
                           MATH_VECTOR_3(0.0f, 0.0f, side), FLASH_RIM_COLORS[index % 2],
                           MATH_VECTOR_2(0.0f, 0.0f)};
    };
    // Each side has 16 triangles, so the star has 96 vertices in all.
    for (const REAL32 side : {1.0f, -1.0f})
    {
        const DOJO_VERTEX middle{MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, side),
                                 FLASH_MIDDLE_COLOR, MATH_VECTOR_2(0.0f, 0.0f)};
        for (INT32 index = 0; index < rim_count; ++index)
        {
            vertices.push_back(middle);
            // Rising angles run counter-clockwise seen from +Z. For the back the two rim points
            // change places, which gives the same winding seen from -Z.
            vertices.push_back(rim(side > 0.0f ? index : index + 1, side));
            vertices.push_back(rim(side > 0.0f ? index + 1 : index, side));
        }
    }
    builder.AddStaticModel(*model, *root, "audience_flash", vertices, DATA_DOJO_BUILDER::FLASH_EFFECT, {});
    return model;
}

// Writes a flash entity for each arena and then the pools they share. One builder serves all
// arenas, so the pools can be written only after the last model is made; if an entity fails, they
// are not written at all.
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
