/*
 * Checks how the profiler pages through its report, with a subclass that supplies a report of
 * chosen length and keeps the drawn lines for inspection. Paging calls enable the profiler or move
 * the page, and the next DrawAt takes a report if one is due, then draws the page or disables the
 * profiler. Time is passed in by hand, so the results depend on the order and the values of the
 * DrawAt calls.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_performance_profiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A profiler whose report is a number of lines "line <n>" and which keeps what it draws.
class TEST_PROFILER : public GRAPHIC_PERFORMANCE_PROFILER
{
public:
    struct DRAWN_LINE
    {
        std::string Text;
        REAL32 X, Y;
    };

    explicit TEST_PROFILER(INT32 line_count) : LineCount(line_count) {}

    INT32 LineCount;
    INT32 ReportCount = 0;
    std::vector<DRAWN_LINE> DrawnLineArray;

protected:
    void TakeReport(PRIMITIVE_TEXT_ARRAY &line_array) override
    {
        ++ReportCount;
        // AppendItem adds to whatever the array holds, so a second report would pile up on the
        // first without this.
        line_array.SetEmpty();
        for (INT32 index = 0; index < LineCount; ++index)
            line_array.AppendItem(PRIMITIVE_TEXT(("line " + std::to_string(index)).c_str()));
    }
    void DrawLine(const PRIMITIVE_TEXT &line, REAL32 x, REAL32 y) override
    {
        DrawnLineArray.push_back({line.GetCharacters(), x, y});
    }
};
} // namespace

TEST(GraphicPerformanceProfiler, PagesOf20LinesUntilPagingPastTheLastDisablesIt)
{
    // 41 lines make two full pages and a third with one line: 20 + 20 + 1.
    TEST_PROFILER profiler(41);
    profiler.DrawAt(PRIMITIVE_TIME(5.0f));
    EXPECT_EQ(profiler.ReportCount, 0) << "disabled at the start";
    profiler.ShowNextPage();
    ASSERT_TRUE(profiler.IsEnabled());
    EXPECT_EQ(profiler.GetCurrentPage(), 0) << "the first paging enables at page 0";

    profiler.DrawAt(PRIMITIVE_TIME(5.0f));
    EXPECT_EQ(profiler.GetPageCount(), 3);
    ASSERT_EQ(profiler.DrawnLineArray.size(), 20u);
    EXPECT_EQ(profiler.DrawnLineArray[0].Text, "line 0");
    EXPECT_EQ(profiler.DrawnLineArray[0].X, 10.0f);
    EXPECT_EQ(profiler.DrawnLineArray[0].Y, 270.0f);
    // The twentieth line lies at 270 - 19 * 13 = 23.
    EXPECT_EQ(profiler.DrawnLineArray[19].Y, 23.0f) << "each next line 13 lower";

    profiler.ShowNextPage();
    profiler.ShowNextPage();
    profiler.DrawnLineArray.clear();
    profiler.DrawAt(PRIMITIVE_TIME(5.5f));
    EXPECT_EQ(profiler.ReportCount, 1) << "no new report within the second";
    ASSERT_EQ(profiler.DrawnLineArray.size(), 1u) << "the last page holds one line";
    EXPECT_EQ(profiler.DrawnLineArray[0].Text, "line 40");

    profiler.ShowNextPage();
    EXPECT_TRUE(profiler.IsEnabled()) << "until the next draw";
    profiler.DrawnLineArray.clear();
    // The report is renewed even though page 3 lies past the last page, 2, and the draw ends by
    // disabling.
    profiler.DrawAt(PRIMITIVE_TIME(7.0f));
    EXPECT_EQ(profiler.ReportCount, 2);
    EXPECT_FALSE(profiler.IsEnabled());
    EXPECT_TRUE(profiler.DrawnLineArray.empty());

    profiler.ShowPreviousPage();
    EXPECT_TRUE(profiler.IsEnabled());
    EXPECT_EQ(profiler.GetCurrentPage(), 0) << "enabled again at page 0";
    profiler.ShowPreviousPage();
    profiler.DrawAt(PRIMITIVE_TIME(7.5f));
    EXPECT_FALSE(profiler.IsEnabled()) << "a page before the first disables too";
}

TEST(GraphicPerformanceProfiler, AnEmptyReportDrawsNothingAndStaysEnabled)
{
    TEST_PROFILER profiler(0);
    profiler.ShowNextPage();
    profiler.DrawAt(PRIMITIVE_TIME(3.0f));
    // With no pages at all, page 0 does not count as past the last.
    EXPECT_EQ(profiler.GetPageCount(), 0);
    EXPECT_TRUE(profiler.IsEnabled());
    EXPECT_TRUE(profiler.DrawnLineArray.empty());
}
