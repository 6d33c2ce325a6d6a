/*
 * Turns a count of seconds, before or after 1970, into calendar fields by integer arithmetic
 * alone, with no table, time zone or library call.
 */
#include "HOST/CLOCK/host_date_time.h"

HOST_DATE_TIME MakeHostDateTime(std::int64_t second_count, std::int32_t millisecond)
{
    std::int64_t day_count = second_count / 86400;
    std::int64_t second_of_day = second_count % 86400;
    // Division truncates toward zero, so earlier times need a step back: -1 becomes day -1, second
    // 86399, which is 1969-12-31 23:59:59.
    if (second_of_day < 0)
    {
        second_of_day += 86400;
        --day_count;
    }

    // Civil date from days since 1970 over 400-year eras whose years start in March.
    const std::int64_t shifted_days = day_count + 719468;
    const std::int64_t era = (shifted_days >= 0 ? shifted_days : shifted_days - 146096) / 146097;
    const std::int64_t day_of_era = shifted_days - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    // For day 0, day_of_era is 135080 and year_of_era 369, which leaves day 306 counted from 1
    // March: month_from_march 10, so 1 January, and the year is 369 + 1600 + 1 = 1970.
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
    const std::int64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);

    HOST_DATE_TIME date_time;
    date_time.Year = std::int32_t(year);
    date_time.Month = std::int32_t(month);
    date_time.Day = std::int32_t(day);
    date_time.Hour = std::int32_t(second_of_day / 3600);
    date_time.Minute = std::int32_t(second_of_day / 60 % 60);
    date_time.Second = std::int32_t(second_of_day % 60);
    date_time.Millisecond = millisecond;
    return date_time;
}
