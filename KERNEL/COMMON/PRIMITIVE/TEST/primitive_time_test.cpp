/*
 * Checks times and dates: the named constants, float arithmetic, the four-byte binary form, day
 * numbers, packed date-time numbers and the typed array. Times count seconds in a float, so many
 * checks compare exact bits or repeat the same float operations to get the same rounding. The
 * constants and the pending error are shared by the whole process, so a test that changes either
 * one restores it before it ends. The clock checks need a machine whose date is 2024 or later.
 */
#include "HOST/CLOCK/host_date_time.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time_array.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

TEST(PrimitiveTime, ConstantsKeepTheirBitPatterns)
{
    struct CASE
    {
        const char *Name;
        const PRIMITIVE_TIME &Time;
        UINT32 Bits;
    };
    const CASE case_table[] = {{"zero", PRIMITIVE_TIME::GetZero(), 0x00000000u},
                               {"microsecond", PRIMITIVE_TIME::GetMicrosecond(), 0x358637BDu},
                               {"millisecond", PRIMITIVE_TIME::GetMillisecond(), 0x3A83126Fu},
                               {"frame", PRIMITIVE_TIME::GetFrame(), 0x3D23D70Au},
                               {"second", PRIMITIVE_TIME::GetSecond(), 0x3F800000u},
                               {"minute", PRIMITIVE_TIME::GetMinute(), 0x42700000u},
                               {"hour", PRIMITIVE_TIME::GetHour(), 0x45610000u},
                               {"day", PRIMITIVE_TIME::GetDay(), 0x47A8C000u},
                               {"forever", PRIMITIVE_TIME::GetForever(), 0x7F7FFFFFu}};
    // Comparing bits pins the exact float, so a constant that was off by one rounding step would
    // fail even if it printed the same.
    for (const CASE &row : case_table)
        EXPECT_EQ(std::bit_cast<UINT32>(row.Time.GetSecondCount()), row.Bits) << row.Name;

    const PRIMITIVE_TIME forever = PRIMITIVE_TIME::GetForever();
    // Forever is the largest finite float. Its neighbours are so far apart that adding 0.04 or
    // even 86400 seconds rounds back to the same value, so it neither grows nor becomes infinite.
    EXPECT_EQ(forever + PRIMITIVE_TIME::GetFrame(), forever);
    EXPECT_EQ(forever + PRIMITIVE_TIME::GetDay(), forever);
}

TEST(PrimitiveTime, SettersReplaceTheConstantForEveryone)
{
    const PRIMITIVE_TIME second = PRIMITIVE_TIME::GetSecond();
    // This reference, taken before the change, must read 2.0 afterwards: the setter writes into
    // the existing constant, so references held elsewhere follow it.
    const PRIMITIVE_TIME &reader = PRIMITIVE_TIME::GetSecond();
    PRIMITIVE_TIME::SetSecond(PRIMITIVE_TIME(2.0f));
    EXPECT_EQ(reader.GetSecondCount(), 2.0f);
    EXPECT_EQ(PRIMITIVE_TIME::GetSecond().GetSecondCount(), 2.0f);
    PRIMITIVE_TIME::SetSecond(second);
}

TEST(PrimitiveTime, ArithmeticWorksOnTheSeconds)
{
    PRIMITIVE_TIME time(1.5f);
    time += PRIMITIVE_TIME(0.25f);
    EXPECT_EQ(time.GetSecondCount(), 1.75f);
    EXPECT_EQ((time - PRIMITIVE_TIME(0.75f)).GetSecondCount(), 1.0f);
    EXPECT_EQ((time * 2.0f).GetSecondCount(), 3.5f);
    EXPECT_LT(PRIMITIVE_TIME(1.0f), time);
    EXPECT_GE(time, PRIMITIVE_TIME(1.75f));
    EXPECT_EQ(PRIMITIVE_TIME().GetSecondCount(), 0.0f);
}

TEST(PrimitiveTime, BinaryFormHoldsMilliseconds)
{
    UINT8 bytes[4];
    PRIMITIVE_TIME(1.5f).WriteBinaryForm(bytes);
    // The word is put together lowest byte first, which fixes the stored byte order whatever the
    // order of the host. For 1.5 seconds it must hold the bits of 1500.0f.
    const UINT32 word =
        UINT32(bytes[0]) | UINT32(bytes[1]) << 8 | UINT32(bytes[2]) << 16 | UINT32(bytes[3]) << 24;
    EXPECT_EQ(word, std::bit_cast<UINT32>(1500.0f));

    PRIMITIVE_TIME time;
    EXPECT_EQ(time.ReadBinaryForm(bytes, 4), 4);
    // The round trip is not exact: 0.001f is slightly more than a thousandth, so 1500.0f * 0.001f
    // rounds to about 1.5000001. The expected value repeats the multiplication instead of naming
    // 1.5f.
    EXPECT_EQ(time.GetSecondCount(), 1500.0f * 0.001f);

    // Cut short: an error and no change.
    EXPECT_EQ(time.ReadBinaryForm(bytes, 3), 0);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(time.GetSecondCount(), 1500.0f * 0.001f);
}

TEST(PrimitiveTime, BinaryFormIsLeftAloneWhileAnErrorIsPending)
{
    // The bytes start out different from what a write would leave: 1 second is stored as 1000.0f,
    // whose lowest byte is 0, so bytes[0] still being 1 proves that nothing was written.
    UINT8 bytes[4] = {1, 2, 3, 4};
    RAISE_ERROR(PRIMITIVE_ERROR, "earlier failure");
    PRIMITIVE_TIME(1.0f).WriteBinaryForm(bytes);
    PRIMITIVE_TIME time(7.0f);
    EXPECT_EQ(time.ReadBinaryForm(bytes, 4), 0);
    ClearPendingError();
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(time.GetSecondCount(), 7.0f);
}

TEST(PrimitiveDate, DayNumbersAndDaysBeforeMonths)
{
    struct CASE
    {
        PRIMITIVE_DATE Date;
        INT32 DayNumber;
    };
    // Day 1 is 1 January of year 1. The rows straddle the leap rules: 29 February 2000 is 730179
    // and 1 March follows as 730180, while 1900 has no 29 February.
    const CASE case_table[] = {{PRIMITIVE_DATE(1, 1, 1), 1},          {PRIMITIVE_DATE(1970, 1, 1), 719163},
                               {PRIMITIVE_DATE(2000, 3, 1), 730180},  {PRIMITIVE_DATE(1999, 12, 31), 730119},
                               {PRIMITIVE_DATE(2000, 2, 29), 730179}, {PRIMITIVE_DATE(1900, 3, 1), 693655}};
    for (const CASE &row : case_table)
        EXPECT_EQ(row.Date.GetDayNumber(), row.DayNumber) << row.Date.Year << "-" << row.Date.Month;
    // A date made without arguments is 1 January 1970.
    EXPECT_EQ(PRIMITIVE_DATE().GetDayNumber(), 719163);

    EXPECT_EQ(GetDaysBeforeMonth(1, 2001), 0);
    EXPECT_EQ(GetDaysBeforeMonth(2, 2001), 31);
    // 2000 is a leap year because 400 divides it, giving 31 + 29 = 60; 1900 is not, giving 31 + 28
    // = 59.
    EXPECT_EQ(GetDaysBeforeMonth(3, 2000), 60);
    EXPECT_EQ(GetDaysBeforeMonth(3, 1900), 59);
    EXPECT_EQ(GetDaysBeforeMonth(12, 2001), 334);
    EXPECT_EQ(GetDaysBeforeMonth(12, 2004), 335);
}

TEST(PrimitiveDate, DateTimeNumbers)
{
    // The date fills the whole part as YYYYMMDD and the time the fraction as HHMMSS. One second is
    // 1e-6, while doubles of this size lie about 4e-9 apart, so the tolerance of 1e-8 allows for
    // rounding but not for a wrong second.
    EXPECT_NEAR(GetDateTimeNumber(1999, 12, 31, 23, 59, 30), 19991231.235930, 1e-8);
    EXPECT_NEAR(GetDateTimeNumber(PRIMITIVE_DATE(1999, 12, 31), PRIMITIVE_TIME(23 * 3600 + 59 * 60 + 30)),
                19991231.235930, 1e-8);
    // The seconds keep their fraction.
    EXPECT_NEAR(GetDateTimeNumber(PRIMITIVE_DATE(2010, 3, 5), PRIMITIVE_TIME(32887.5f)), 20100305.0908075,
                1e-8);
    EXPECT_EQ(GetDateTimeNumber(PRIMITIVE_DATE(2010, 3, 5)), 20100305.0);

    // The strings have the layout of __DATE__ and __TIME__, where a day below 10 is padded with a
    // space.
    EXPECT_NEAR(GetDateTimeNumber("Mar  5 2010", "09:08:07"), 20100305.090807, 1e-8);
    EXPECT_NEAR(GetDateTimeNumber("Dec 31 1999", "23:59:30"), 19991231.235930, 1e-8);
    EXPECT_NEAR(GetDateTimeNumber("Foo  5 2010", "09:08:07"), 20101305.090807, 1e-8) << "unknown month is 13";
    EXPECT_GT(GetDateTimeNumber(), 20240000.0);
}

TEST(PrimitiveDate, SystemTimeGivesDateAndSecondsSinceMidnight)
{
    PRIMITIVE_DATE date;
    PRIMITIVE_TIME time;
    SetDateAndTimeOfDay(date, time, HOST_DATE_TIME{2010, 3, 5, 9, 8, 7, 900});
    EXPECT_EQ(date.Year, 2010);
    EXPECT_EQ(date.Month, 3);
    EXPECT_EQ(date.Day, 5);
    // The parts add up to about 32887.9 seconds. Float addition rounds at each step, so the order
    // of the terms matters to this exact comparison.
    EXPECT_EQ(time.GetSecondCount(), 900 * 0.001f + 7.0f + 9 * 3600.0f + 8 * 60.0f);

    GetSystemDateAndTime(date, time);
    EXPECT_GE(date.Year, 2024);
    EXPECT_GE(time.GetSecondCount(), 0.0f);
    EXPECT_LT(time.GetSecondCount(), 86400.0f);
    PRIMITIVE_DATE today;
    today.SetFromSystemClock();
    // The clock is read a second time here, and midnight may pass between the two readings, so the
    // later day may be greater.
    EXPECT_GE(today.GetDayNumber(), date.GetDayNumber());
}

TEST(PrimitiveTime, TimeArrayIsDeclaredByName)
{
    PRIMITIVE_TIME_ARRAY times;
    times.AppendItem(PRIMITIVE_TIME::GetFrame());
    times.AppendItem(PRIMITIVE_TIME(1.5f));
    ASSERT_EQ(times.GetItemCount(), 2);
    EXPECT_EQ(times[1].GetSecondCount(), 1.5f);
    META_TYPE *type = times.GetMetaType();
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->GetName().GetCharacters(), "PRIMITIVE_TIME_ARRAY");
}
