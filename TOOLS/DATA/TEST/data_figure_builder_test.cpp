/*
 * Tests the figure builder on the project's own skeleton and model texts. The fixture copies those
 * texts into a scratch folder, reads the skeleton first and then the models that depend on it, and
 * gives the tests figures built from them. Pose turns a list of named joint angles into a posed
 * body, whose node matrices carry a figure's vertices or whose overlaps are measured. Lengths are
 * in metres, with Y up and Z pointing ahead of the figure, so the limits in the tests read as real
 * sizes.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "TOOLS/DATA/BUILDER/data_figure_builder.h"
#include "TOOLS/DATA/CHECKER/data_figure_volume.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
// The project's skeleton and models, read for each test.
class DataFigureBuilderTest : public testing::Test
{
protected:
    // Runs before each test, so a test starts with its own folder and freshly read data. A fatal
    // failure in here makes the framework skip the test's body, which is why the bodies don't
    // check that the data was loaded.
    void SetUp() override
    {
        // The helpers below read through this pointer to const, so it has to be set before a test
        // calls one of them.
        Data = &Project;
        for (const char *path :
             {"MOTION/skeleton.txt", "MODEL/body.txt", "MODEL/referee.txt", "MODEL/head.txt"})
        {
            // Binary mode keeps the bytes as they are, line endings included. A source that can't
            // be opened ends up as an empty text, and nothing is reported at this step.
            std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / path, std::ios::binary);
            std::ostringstream text;
            text << source.rdbuf();
            Project.Folder.WriteData(path, text.str());
        }
        DATA_REPORT report;
        const DATA_FOLDER data_folder(Project.Folder.GetPhysicalPath("DATA"));
        // The skeleton comes first because the models are read against it. If it fails, the &&
        // skips the second read, so the report isn't filled with errors that merely follow from
        // the first.
        ASSERT_TRUE(Project.Skeleton.Read(report, data_folder) &&
                    Project.Models.Read(report, data_folder, Project.Skeleton))
            << GetErrorText(report);
    }

    struct PROJECT_DATA
    {
        DATA_TEST_FOLDER Folder;
        DATA_SKELETON Skeleton;
        DATA_MODEL_LIST Models;
    };
    PROJECT_DATA Project;
    const PROJECT_DATA *Data = nullptr;

    const DATA_SKELETON &GetSkeleton() const { return Data->Skeleton; }
    INT32 GetNode(const char *name) const { return Data->Skeleton.FindNode(name); }
    // A roster judoka's figure.
    DATA_FIGURE_MESH BuildJudoka(size_t head = 0) const
    {
        // The index is not checked here, so a caller must keep it below the number of heads.
        return DATA_FIGURE_BUILDER::Build(Data->Skeleton, Data->Models.GetBodyFigure(),
                                          Data->Models.GetHeadNodeIndex(), Data->Models.GetHeads()[head]);
    }
    // The nodes' matrices at the pose of the turns (node, degrees about X, Y and Z, in that order).
    DATA_FIGHTER_BODY Pose(const std::vector<std::pair<const char *, MATH_VECTOR_3>> &turns) const
    {
        // One rotation for each node, starting at the identity: a joint missing from the list
        // keeps its bind orientation, and an empty list gives the bind pose.
        std::vector<MATH_ROTATION> rotations(Data->Skeleton.GetNodes().size(),
                                             MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
        for (const auto &[name, degrees] : turns)
        {
            MATH_MATRIX_4X4 turn = MATH_MATRIX_4X4::Identity;
            const MATH_VECTOR_3 axes[3] = {MATH_VECTOR_3::XAxis, MATH_VECTOR_3::YAxis, MATH_VECTOR_3::ZAxis};
            const REAL32 angles[3] = {degrees.X, degrees.Y, degrees.Z};
            for (INT32 axis = 0; axis < 3; ++axis)
            {
                MATH_ROTATION rotation;
                // The angle is passed in radians: -150 degrees becomes about -2.618.
                rotation.SetFromAxisAngle(axes[axis], angles[axis] * MATH_PI / 180.0f);
                MATH_MATRIX_4X4 matrix;
                matrix.SetFromRotation(rotation);
                // Each axis is multiplied onto the result of the ones before it, so the order
                // matters: (50, 60, 0) turns by 50 degrees about X, then by 60 about Y, and the
                // zero about Z changes nothing.
                turn.Multiply(turn, matrix);
            }
            // The name must be one the skeleton has, as the index is used unchecked. A joint
            // listed twice keeps the last turn, not the sum of both.
            rotations[size_t(GetNode(name))] = turn.GetRotation();
        }
        DATA_FIGHTER_BODY body(Data->Skeleton, MATH_MATRIX_4X4::Identity);
        // The root stays at its own offset from the skeleton, so poses made here differ by their
        // turns alone.
        const REAL32 *root = Data->Skeleton.GetNodes().front().Offset;
        body.SetPose(MATH_VECTOR_3(root[0], root[1], root[2]), rotations);
        return body;
    }
    std::vector<MATH_MATRIX_4X4> GetMatrices(const DATA_FIGHTER_BODY &body) const
    {
        // Entry n belongs to node n, the numbering that the vertices' weights use, so this order
        // must be kept.
        std::vector<MATH_MATRIX_4X4> matrices;
        for (size_t node = 0; node < Data->Skeleton.GetNodes().size(); ++node)
            matrices.push_back(body.GetNodeMatrix(INT32(node)));
        return matrices;
    }
};

// The names of the figure's pieces.
std::set<std::string> GetPieceNames(const DATA_FIGURE_MESH &figure)
{
    // A set merges equal names, so a count of 1 in the tests means that a piece is present, not
    // that it occurs once.
    std::set<std::string> names;
    for (const DATA_FIGURE_PIECE &piece : figure.GetPieces())
        names.insert(piece.Name);
    return names;
}
} // namespace

// Builds a figure for each roster head and one for the referee, then puts them through the same
// checks, so a new head in the models is covered without a change here.
TEST_F(DataFigureBuilderTest, EveryJudokaAndTheRefereeIsOneClosedFigureOfSoundWeights)
{
    std::vector<std::pair<std::string, DATA_FIGURE_MESH>> figures;
    for (size_t head = 0; head < Data->Models.GetHeads().size(); ++head)
        figures.emplace_back(Data->Models.GetHeads()[head].FirstName, BuildJudoka(head));
    figures.emplace_back("referee", DATA_FIGURE_BUILDER::Build(GetSkeleton(), Data->Models.GetRefereeFigure(),
                                                               Data->Models.GetHeadNodeIndex(),
                                                               Data->Models.GetRefereeHead()));
    for (const auto &[name, figure] : figures)
    {
        // The three checks append to one list. Comparing it with an empty list, rather than
        // testing for emptiness, prints the text of each fault when the test fails.
        std::vector<std::string> faults;
        figure.CheckWeights(faults, INT32(GetSkeleton().GetNodes().size()));
        figure.CheckTriangles(faults);
        figure.CheckClosed(faults);
        EXPECT_EQ(faults, std::vector<std::string>()) << name;
        // Facing out, as much as a person's volume.
        const REAL32 volume = figure.GetVolume(0, INT32(figure.GetPieces().size()));
        // The volume is signed, so a figure turned inside out comes out negative and fails this
        // lower limit. The two limits stand for 60 and 120 litres.
        EXPECT_GT(volume, 0.06f) << name;
        EXPECT_LT(volume, 0.12f) << name;
        // Both the dress and the judoka's own pieces.
        const auto &pieces = figure.GetPieces();
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                [](const auto &piece) { return IsFigureDressMaterial(piece.Material); }))
            << name;
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                [](const auto &piece)
                                { return piece.Material == DATA_FIGURE_MATERIAL::SKIN; }))
            << name;
    }
}

// Looks at bending from two sides: whether the weights are shared across a joint at all, and
// whether the surface holds together when joints turn far.
TEST_F(DataFigureBuilderTest, TheLimbsBendSmoothlyThroughTheirExtremePoses)
{
    const DATA_FIGURE_MESH figure = BuildJudoka();
    // The joints blend their two nodes: some vertices follow both the upper arm and the forearm,
    // the thigh and the shin.
    for (const auto &[upper, lower] :
         {std::pair("left_shoulder", "left_elbow"), std::pair("right_hip", "right_knee"),
          std::pair("left_knee", "left_ankle"), std::pair("cervical", "atlas")})
    {
        const INT32 first = GetNode(upper);
        const INT32 second = GetNode(lower);
        const auto &vertices = figure.GetVertices();
        EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(),
                                [&](const DATA_FIGURE_VERTEX &vertex)
                                {
                                    // Adds up the vertex's weight for each of the two nodes. Both
                                    // must pass 0.3, so a 0.5 and 0.5 split counts as a blend,
                                    // while 0.75 and 0.25 does not.
                                    REAL32 shares[2] = {0.0f, 0.0f};
                                    // The comma joins both additions into the single statement of
                                    // the loop; splitting them needs braces, or the second would
                                    // run outside it.
                                    for (const DATA_FIGURE_WEIGHT &weight : vertex.Weights)
                                        shares[0] += weight.Node == first ? weight.Weight : 0.0f,
                                            shares[1] += weight.Node == second ? weight.Weight : 0.0f;
                                    return shares[0] > 0.3f && shares[1] > 0.3f;
                                }))
            << upper << " and " << lower;
    }
    // At the joints' limits no edge of the surface tears open: each stays within twice its
    // length at the bind pose and 3 cm, and no place goes far from where its nodes take it.
    const std::vector<MATH_MATRIX_4X4> bind = GetMatrices(Pose({}));
    // Each pose strains a different group: the elbows and knees, then the hips, trunk and neck,
    // then the shoulders with a wrist and an ankle.
    const std::vector<std::vector<std::pair<const char *, MATH_VECTOR_3>>> poses = {
        {{"left_elbow", MATH_VECTOR_3(-150.0f, 0.0f, 0.0f)},
         {"right_elbow", MATH_VECTOR_3(-150.0f, 0.0f, 0.0f)},
         {"left_knee", MATH_VECTOR_3(150.0f, 0.0f, 0.0f)},
         {"right_knee", MATH_VECTOR_3(150.0f, 0.0f, 0.0f)}},
        {{"left_hip", MATH_VECTOR_3(-120.0f, 0.0f, 0.0f)},
         {"right_hip", MATH_VECTOR_3(50.0f, 0.0f, 45.0f)},
         {"lumbar", MATH_VECTOR_3(60.0f, 0.0f, 0.0f)},
         {"cervical", MATH_VECTOR_3(50.0f, 60.0f, 0.0f)}},
        {{"left_shoulder", MATH_VECTOR_3(0.0f, 0.0f, 160.0f)},
         {"right_shoulder", MATH_VECTOR_3(-170.0f, 0.0f, 0.0f)},
         {"left_wrist", MATH_VECTOR_3(80.0f, 0.0f, 40.0f)},
         {"right_ankle", MATH_VECTOR_3(-45.0f, 0.0f, 20.0f)}},
    };
    for (size_t pose = 0; pose < poses.size(); ++pose)
    {
        // The places come in the order of the vertices, so a triangle's corners index both the
        // posed places and the bind positions.
        const std::vector<MATH_VECTOR_3> places = figure.GetPosedPlaces(bind, GetMatrices(Pose(poses[pose])));
        REAL32 worst = 0.0f;
        for (const DATA_FIGURE_MESH::TRIANGLE &triangle : figure.GetTriangles())
            for (INT32 corner = 0; corner < 3; ++corner)
            {
                // The remainder closes the triangle: the corners pair up as 0-1, 1-2 and 2-0. An
                // edge shared by two triangles is measured twice, which doesn't alter a maximum.
                const INT32 a = triangle.Corners[corner];
                const INT32 b = triangle.Corners[(corner + 1) % 3];
                const REAL32 rest =
                    (figure.GetVertices()[size_t(a)].Position - figure.GetVertices()[size_t(b)].Position)
                        .GetLength();
                // Keeps the largest excess over twice the rest length. An edge of 2 cm stretched
                // to 6 cm gives 0.02 and passes; stretched to 7.5 cm it gives 0.035 and fails.
                worst = std::max(worst, (places[size_t(a)] - places[size_t(b)]).GetLength() - 2.0f * rest);
            }
        EXPECT_LT(worst, 0.03f) << "pose " << pose;
    }
}

// Checks shape by named pieces and by a few measured extremes at the bind pose, then goes through
// the roster's heads for their faces and their differences.
TEST_F(DataFigureBuilderTest, HandsGripFeetStandOnHeelAndToesAndEveryHeadHasAFaceAndItsOwnLook)
{
    const DATA_FIGURE_MESH figure = BuildJudoka();
    const std::vector<MATH_VECTOR_3> places = DATA_FIGURE_BUILDER::GetBindPlaces(GetSkeleton());
    const std::set<std::string> names = GetPieceNames(figure);
    for (const char *piece :
         {"left_arm_thumb", "right_arm_fingertips", "left_leg_big_toe", "right_leg_small_toes", "lapels",
          "skirt", "belt", "belt_knot", "belt_left_tail"})
        EXPECT_EQ(names.count(piece), 1u) << piece;
    // The fingers curl back towards the palm: the hand reaches behind its wrist.
    const std::vector<DATA_FIGURE_SURFACE_POINT> hand =
        figure.GetSurfacePoints(DATA_FIGURE_REGION::LEFT_HAND, places);
    // This must be fatal: on an empty list min_element returns the end, which the next statement
    // would dereference.
    ASSERT_FALSE(hand.empty());
    const REAL32 behind =
        std::min_element(hand.begin(), hand.end(),
                         [](const auto &a, const auto &b) { return a.Offset.Z < b.Offset.Z; })
            ->Offset.Z;
    EXPECT_LT(behind, -0.03f);
    // The foot: a heel behind the ankle, toes well ahead, its sole on the mat.
    const std::vector<DATA_FIGURE_SURFACE_POINT> foot =
        figure.GetSurfacePoints(DATA_FIGURE_REGION::RIGHT_FOOT, places);
    ASSERT_FALSE(foot.empty());
    // The seeds lie far on the wrong side of the expected values, so the foot's points replace
    // them.
    REAL32 low = 1.0f, back = 1.0f, front = -1.0f;
    for (const DATA_FIGURE_SURFACE_POINT &point : foot)
    {
        // Offsets can be added to the node's place without a rotation at the bind pose. The height
        // is taken in the figure's space to compare with the mat at Y = 0, while back and front
        // stay relative to the point's node.
        const MATH_VECTOR_3 place = places[size_t(point.Node)] + point.Offset;
        low = std::min(low, place.Y);
        back = std::min(back, point.Offset.Z);
        front = std::max(front, point.Offset.Z);
    }
    EXPECT_NEAR(low, 0.0f, 0.01f);
    EXPECT_LT(back, -0.04f);
    EXPECT_GT(front, 0.18f);

    // Every head: eyes with irises, brows, a nose, lips and ears; hair unless bald; and no two
    // roster judokas look alike (skin, hair, style, beard and face all the same).
    std::set<std::string> looks;
    for (size_t index = 0; index < Data->Models.GetHeads().size(); ++index)
    {
        const DATA_MODEL_HEAD &head = Data->Models.GetHeads()[index];
        const std::set<std::string> pieces = GetPieceNames(BuildJudoka(index));
        for (const char *piece : {"left_eye", "right_iris", "left_brow", "nose", "upper_lip", "lower_lip",
                                  "left_ear", "right_ear"})
            EXPECT_EQ(pieces.count(piece), 1u) << head.FirstName << " " << piece;
        EXPECT_EQ(pieces.count("hair"), head.HairStyle == "bald" ? 0u : 1u) << head.FirstName;
        EXPECT_EQ(pieces.count("beard"), head.Beard == "full" ? 1u : 0u) << head.FirstName;
        // A full beard expects both a beard and a moustache, the style "moustache" only the
        // latter, and other values neither.
        EXPECT_EQ(pieces.count("moustache"), head.Beard == "full" || head.Beard == "moustache" ? 1u : 0u)
            << head.FirstName;
        // Heads equal in all five fields give the same key and merge, leaving the set smaller than
        // the roster.
        looks.insert(head.SkinTexture + head.HairTexture + head.HairStyle + head.Beard + head.Face);
    }
    EXPECT_EQ(looks.size(), Data->Models.GetHeads().size());
}

// Checks that a region's points hang on the expected nodes and stay near them, since each point is
// stored as a node and an offset from it.
TEST_F(DataFigureBuilderTest, TheSurfaceOfEachRegionIsQueryableInItsNodesFrame)
{
    const DATA_FIGURE_MESH figure = BuildJudoka();
    const std::vector<MATH_VECTOR_3> places = DATA_FIGURE_BUILDER::GetBindPlaces(GetSkeleton());
    // Nodes lists the nodes a region's points may hang on, and Reach is the exclusive limit on
    // their distance from that node.
    struct CASE
    {
        DATA_FIGURE_REGION Region;
        std::vector<const char *> Nodes;
        REAL32 Reach;
    };
    const CASE cases[] = {
        {DATA_FIGURE_REGION::LEFT_HAND, {"left_wrist", "left_elbow"}, 0.2f},
        {DATA_FIGURE_REGION::RIGHT_HAND, {"right_wrist", "right_elbow"}, 0.2f},
        {DATA_FIGURE_REGION::LEFT_FOOT, {"left_ankle"}, 0.22f},
        {DATA_FIGURE_REGION::RIGHT_FOOT, {"right_ankle"}, 0.22f},
        {DATA_FIGURE_REGION::HIPS, {"center", "lumbar", "left_hip", "right_hip"}, 0.3f},
        {DATA_FIGURE_REGION::CHEST, {"center", "lumbar", "dorsal", "cervical"}, 0.3f},
        {DATA_FIGURE_REGION::BACK, {"center", "lumbar", "dorsal", "cervical"}, 0.3f},
        {DATA_FIGURE_REGION::HEAD, {"atlas", "cervical"}, 0.3f},
    };
    for (const CASE &test_case : cases)
    {
        const std::vector<DATA_FIGURE_SURFACE_POINT> points =
            figure.GetSurfacePoints(test_case.Region, places);
        // Without this count an empty region would pass, since the loop below would check nothing.
        EXPECT_GT(points.size(), 20u) << int(test_case.Region);
        std::set<INT32> nodes;
        for (const char *name : test_case.Nodes)
            nodes.insert(GetNode(name));
        for (const DATA_FIGURE_SURFACE_POINT &point : points)
        {
            // Fatal, so that one wrong region stops the test instead of printing a failure for
            // each of its points.
            ASSERT_EQ(nodes.count(point.Node), 1u) << int(test_case.Region);
            ASSERT_LT(point.Offset.GetLength(), test_case.Reach) << int(test_case.Region);
        }
    }
    // A chest's point lies ahead of the trunk, a back's behind it; each turns with its node.
    for (const DATA_FIGURE_SURFACE_POINT &point : figure.GetSurfacePoints(DATA_FIGURE_REGION::CHEST, places))
        ASSERT_GT(point.Offset.Z + places[size_t(point.Node)].Z, -0.01f);
    // Together with the chest's limit this lets both regions share a narrow band, from -0.01 to
    // 0.02, where front and back meet at the sides.
    for (const DATA_FIGURE_SURFACE_POINT &point : figure.GetSurfacePoints(DATA_FIGURE_REGION::BACK, places))
        ASSERT_LT(point.Offset.Z + places[size_t(point.Node)].Z, 0.02f);
}

// Checks the depth of overlap from both ends: ordinary stances must stay low, and limbs driven
// through the body must score high.
TEST_F(DataFigureBuilderTest, TheVolumeMeasuresAForearmOrAThighDrivenThroughTheBody)
{
    const DATA_FIGURE_VOLUME volume(BuildJudoka(), GetSkeleton(), Data->Models.GetBodyFigure().TorsoNodes);
    // Guards the low limits below, which a volume that measured hardly any pairs would meet
    // trivially.
    EXPECT_GT(volume.GetMeasuredPairCount(), 50);
    struct CASE
    {
        const char *Name;
        std::vector<std::pair<const char *, MATH_VECTOR_3>> Turns;
        REAL32 Least;
        REAL32 Most;
    };
    // The harmless stances allow at most 4 cm and the collisions need at least 5 cm, so a
    // threshold fits between them. A Most of 1 m leaves the collisions practically unbounded. The
    // arms' 5 degrees have opposite signs because the sides mirror each other.
    const CASE cases[] = {
        {"standing, the arms straight down", {}, 0.0f, 0.04f},
        {"arms along the thighs",
         {{"left_shoulder", MATH_VECTOR_3(0.0f, 0.0f, 5.0f)},
          {"right_shoulder", MATH_VECTOR_3(0.0f, 0.0f, -5.0f)}},
         0.0f,
         0.02f},
        {"a forearm through the belly", {{"left_elbow", MATH_VECTOR_3(0.0f, 0.0f, -90.0f)}}, 0.06f, 1.0f},
        {"a thigh through the other", {{"left_hip", MATH_VECTOR_3(0.0f, 0.0f, -40.0f)}}, 0.05f, 1.0f},
    };
    for (const CASE &test_case : cases)
    {
        const DATA_FIGURE_VOLUME::OVERLAP overlap = volume.GetDeepestOverlap(Pose(test_case.Turns));
        EXPECT_GE(overlap.Depth, test_case.Least) << test_case.Name;
        EXPECT_LE(overlap.Depth, test_case.Most) << test_case.Name;
    }
    const DATA_FIGURE_VOLUME::OVERLAP through =
        volume.GetDeepestOverlap(Pose({{"left_elbow", MATH_VECTOR_3(0.0f, 0.0f, -90.0f)}}));
    const std::set<INT32> arm = {GetNode("left_elbow"), GetNode("left_wrist")};
    const std::set<INT32> trunk = {GetNode("center"), GetNode("lumbar"), GetNode("dorsal"),
                                   GetNode("right_hip")};
    // The overlap may name its two nodes in either order, so both are accepted.
    EXPECT_TRUE((arm.count(through.FirstNode) && trunk.count(through.SecondNode)) ||
                (arm.count(through.SecondNode) && trunk.count(through.FirstNode)))
        << through.FirstNode << " " << through.SecondNode;
}
