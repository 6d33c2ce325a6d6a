/*
 * Checks a camera path made of three sampled curves, for position, Euler angles and view angle,
 * together with its name. MakePath builds the same small path for the tests, which then sample it,
 * copy it, and pass it through a memory stream with WritePath and ReadPath. Reading reports
 * failure as error text, so an empty string means success.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"

#include <gtest/gtest.h>

namespace
{
// A path of two samples of each curve, named "dolly".
COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> MakePath()
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> info(new SPATIAL_PERSPECTIVE_CAMERA_INFO);
    // AppendItem returns the table, which allows the chained calls. The samples are 0.04 seconds
    // apart by default, so the second lies at 0.04.
    info->PositionCurve.SampleTable.AppendItem(MATH_VECTOR_3(0, 0, 0)).AppendItem(MATH_VECTOR_3(2, 4, 6));
    info->RotationCurve.SampleTable.AppendItem(MATH_EULER(0, 0, 0)).AppendItem(MATH_EULER(1, -2, 3));
    info->YAngleCurve.SampleTable.AppendItem(0.5f).AppendItem(1.5f);
    info->Name = "dolly";
    return info;
}

std::vector<UINT8> WritePath(SPATIAL_PERSPECTIVE_CAMERA_INFO &info)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(info.GetMetaType(), &info);
    stream.Close();
    return stream.Bytes;
}

// Reads a path; the error raised, "" when none.
std::string ReadPath(const std::vector<UINT8> &bytes, COUNTED_REF_TO_<META_COUNTED_OBJECT> &path)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    META_COUNTED_OBJECT *read = stream.ReadObject(SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType());
    // The path is stored before the stream is closed and is not dropped if closing fails, so a
    // caller has to look at the returned error before using it.
    if (!IsErrorPending())
        path = read;
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    if (error.empty())
        error = TakePendingErrorMessage();
    return error;
}
} // namespace

TEST(SpatialPerspectiveCameraInfo, CurvesOfPositionAnglesAndViewAngle)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> empty(new SPATIAL_PERSPECTIVE_CAMERA_INFO);
    EXPECT_EQ(empty->PositionCurve.SampleTable.GetItemCount(), 0);
    EXPECT_EQ(empty->RotationCurve.SampleDuration.GetSecondCount(), 0.04f);
    EXPECT_EQ(empty->Name.GetCharacterCount(), 0);

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> path = MakePath();
    // Halfway between the samples, the Euler angles are interpolated one by one.
    MATH_EULER angles;
    // 0.02 of 0.04 seconds is a weight of 0.5, so y runs from 0 to -2 and gives -1.
    path->RotationCurve.GetValue(angles, PRIMITIVE_TIME(0.02f));
    EXPECT_EQ(angles.X, 0.5f);
    EXPECT_EQ(angles.Y, -1.0f);
    EXPECT_EQ(angles.Z, 1.5f);
    MATH_EULER minimum, maximum;
    // The range is taken per component: the lowest y and the highest z both come from the second
    // sample here.
    ASSERT_TRUE(path->RotationCurve.GetRange(minimum, maximum));
    EXPECT_EQ(minimum.Y, -2.0f);
    EXPECT_EQ(maximum.Z, 3.0f);
    REAL32 y_angle = 0.0f;
    path->YAngleCurve.GetValue(y_angle, PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(y_angle, 1.5f);

    // Copies take the curves and the name.
    SPATIAL_PERSPECTIVE_CAMERA_INFO copy(*path);
    EXPECT_STREQ(copy.Name.GetCharacters(), "dolly");
    EXPECT_EQ(copy.PositionCurve.SampleTable.GetItemCount(), 2);
    *empty = copy;
    EXPECT_EQ(empty->YAngleCurve.SampleTable[1], 1.5f);
    EXPECT_STREQ(empty->Name.GetCharacters(), "dolly");
}

TEST(SpatialPerspectiveCameraInfo, PathsRoundTripAndRefuseCutStreams)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> path = MakePath();
    const std::vector<UINT8> bytes = WritePath(*path);
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
    ASSERT_EQ(ReadPath(bytes, read), "");
    auto *info = static_cast<SPATIAL_PERSPECTIVE_CAMERA_INFO *>(read.Get());
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->Name.GetCharacters(), "dolly");
    // An ASSERT, because the next lines index the samples and must not run with fewer.
    ASSERT_EQ(info->RotationCurve.SampleTable.GetItemCount(), 2);
    EXPECT_EQ(info->RotationCurve.SampleTable[1].Z, 3.0f);
    EXPECT_EQ(info->PositionCurve.SampleTable[1], MATH_VECTOR_3(2, 4, 6));
    EXPECT_EQ(info->YAngleCurve.SampleTable[0], 0.5f);

    // Cuts the stream at each length from 0 up to one byte short, so a read that ends early at any
    // point has to raise an error.
    for (size_t count = 0; count < bytes.size(); ++count)
    {
        COUNTED_REF_TO_<META_COUNTED_OBJECT> cut;
        EXPECT_NE(ReadPath(std::vector<UINT8>(bytes.begin(), bytes.begin() + count), cut), "") << count;
    }
}
