#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
struct lua_State;
class META_LUA_BINDING;

// The engine's time value: a number of seconds in a 32-bit float, used for every duration,
// step, delay and time stamp. A new time holds 0; arithmetic and comparison work on the seconds.
class PRIMITIVE_TIME
{
public:
    // Zero seconds.
    PRIMITIVE_TIME() : SecondCount(0.0f) {}
    // The given seconds.
    explicit PRIMITIVE_TIME(REAL32 second_count) : SecondCount(second_count) {}

    // Returns the seconds.
    REAL32 GetSecondCount() const { return SecondCount; }
    // Replaces the seconds.
    void SetSecondCount(REAL32 second_count) { SecondCount = second_count; }

    // The sum, the difference and the scaled time.
    PRIMITIVE_TIME operator+(const PRIMITIVE_TIME &other) const
    {
        return PRIMITIVE_TIME(SecondCount + other.SecondCount);
    }
    PRIMITIVE_TIME operator-(const PRIMITIVE_TIME &other) const
    {
        return PRIMITIVE_TIME(SecondCount - other.SecondCount);
    }
    PRIMITIVE_TIME operator*(REAL32 factor) const { return PRIMITIVE_TIME(SecondCount * factor); }
    PRIMITIVE_TIME &operator+=(const PRIMITIVE_TIME &other)
    {
        SecondCount += other.SecondCount;
        return *this;
    }
    PRIMITIVE_TIME &operator-=(const PRIMITIVE_TIME &other)
    {
        SecondCount -= other.SecondCount;
        return *this;
    }
    // Comparisons of the seconds.
    bool operator==(const PRIMITIVE_TIME &other) const { return SecondCount == other.SecondCount; }
    bool operator!=(const PRIMITIVE_TIME &other) const { return SecondCount != other.SecondCount; }
    bool operator<(const PRIMITIVE_TIME &other) const { return SecondCount < other.SecondCount; }
    bool operator<=(const PRIMITIVE_TIME &other) const { return SecondCount <= other.SecondCount; }
    bool operator>(const PRIMITIVE_TIME &other) const { return SecondCount > other.SecondCount; }
    bool operator>=(const PRIMITIVE_TIME &other) const { return SecondCount >= other.SecondCount; }

    // The named constant times of the whole program; a setter replaces the constant everywhere.
    static const PRIMITIVE_TIME &GetZero();
    static void SetZero(const PRIMITIVE_TIME &time);
    static const PRIMITIVE_TIME &GetMicrosecond();
    static void SetMicrosecond(const PRIMITIVE_TIME &time);
    static const PRIMITIVE_TIME &GetMillisecond();
    static void SetMillisecond(const PRIMITIVE_TIME &time);
    // One frame: 1/25 second.
    static const PRIMITIVE_TIME &GetFrame();
    static const PRIMITIVE_TIME &GetSecond();
    static void SetSecond(const PRIMITIVE_TIME &time);
    static const PRIMITIVE_TIME &GetMinute();
    static void SetMinute(const PRIMITIVE_TIME &time);
    static const PRIMITIVE_TIME &GetHour();
    static void SetHour(const PRIMITIVE_TIME &time);
    static const PRIMITIVE_TIME &GetDay();
    static void SetDay(const PRIMITIVE_TIME &time);
    // The largest finite float: adding any step leaves it unchanged.
    static const PRIMITIVE_TIME &GetForever();
    static void SetForever(const PRIMITIVE_TIME &time);

    // Byte count of the binary form.
    static constexpr INT32 BINARY_BYTE_COUNT = 4;
    // Writes the binary form: the milliseconds (seconds x 1000) as a little-endian 32-bit float.
    // Writes nothing while an error is pending.
    void WriteBinaryForm(UINT8 *bytes) const;
    // Reads the binary form from at most byte_count bytes (the float read x 0.001) and returns
    // the number of bytes used. Too few bytes raise a PRIMITIVE_DATA_ERROR and change nothing;
    // reads nothing while an error is pending.
    INT32 ReadBinaryForm(const UINT8 *bytes, INT32 byte_count);
    // Writes or reads the binary form on a meta stream.
    void Serialize(META_STREAM &stream);

    // Pushes a new userdata of the Lua class "PRIMITIVE_TIME" holding a heap copy of the time.
    void PushToLua(lua_State *state) const;
    // Returns the binding of the Lua class "PRIMITIVE_TIME", whose functions hand times to
    // scripts as numbers of seconds: "new", "GetSecondCount", "SetSecondCount" and the
    // getters and setters of the named constants; its "__gc" frees the copy.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes of the type.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    REAL32 SecondCount;
};

// A calendar date: year, month 1 to 12 and day of the month 1 to 31. A new date is 1970-01-01.
class PRIMITIVE_DATE
{
public:
    // 1970-01-01.
    PRIMITIVE_DATE() : Year(1970), Month(1), Day(1) {}
    // The given date.
    PRIMITIVE_DATE(INT32 year, INT32 month, INT32 day) : Year(year), Month(month), Day(day) {}
    virtual ~PRIMITIVE_DATE() = default;

    // Sets the current date in UTC.
    void SetFromSystemClock();
    // Returns the number of days from 0001-01-01 (day 1) in the proleptic Gregorian calendar.
    INT32 GetDayNumber() const;

    INT32 Year;
    INT32 Month;
    INT32 Day;
};

struct HOST_DATE_TIME;

// Fills the date and the time of day (seconds since midnight, with milliseconds, summed in
// 32-bit floats) from a calendar date and time; pure arithmetic, safe inside a signal handler.
void SetDateAndTimeOfDay(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day, const HOST_DATE_TIME &date_time);
// Fills the current date and time of day, both in UTC.
void GetSystemDateAndTime(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day);
// Tells whether the year is a leap year of the Gregorian calendar.
bool IsLeapYear(INT32 year);
// Returns the number of days of the year before the first day of the month.
INT32 GetDaysBeforeMonth(INT32 month, INT32 year);
// Returns the date-time number YYYYMMDD.hhmmss of a date and a time of day: whole hours and
// minutes, then the seconds with their fraction.
REAL64 GetDateTimeNumber(const PRIMITIVE_DATE &date, const PRIMITIVE_TIME &time_of_day);
// Returns the date-time number of six numbers.
REAL64 GetDateTimeNumber(INT32 year, INT32 month, INT32 day, INT32 hours, INT32 minutes, INT32 seconds);
// Returns the date-time number of a date alone: YYYYMMDD.
REAL64 GetDateTimeNumber(const PRIMITIVE_DATE &date);
// Returns the date-time number of a compiler date text ("Mar  5 2010") and time text
// ("09:08:07"); an unknown month abbreviation gives month 13.
REAL64 GetDateTimeNumber(const char *date_text, const char *time_text);
// Returns the build stamp: the date-time number of this build's compilation.
REAL64 GetDateTimeNumber();
