/*
 * Reads a level's score thresholds from the configuration, grades a total against them and finds
 * where a given progress lies on a bar. GetGrade relies on thresholds that rise from Yuko to
 * Ippon, as it stops at the first one not exceeded.
 */
#include "COMMON/PRESENTATION/PANEL/game_score_thresholds.h"

#include "COMMON/INFORMATION/game_information_configuration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"

namespace
{
REAL32 ReadLevelValue(INT32 level, const char *name)
{
    PRIMITIVE_TEXT key;
    // Level 2 with "IpponQualityThreshold" gives the key
    // "ComputeScore\Level2\IpponQualityThreshold".
    key.Format(PRIMITIVE_TEXT("ComputeScore\\Level%d\\%s"), level, name);
    return GetGameInformationConfiguration().GetRealValue(key.GetCharacters());
}
} // namespace

GAME_SCORE_THRESHOLDS GAME_SCORE_THRESHOLDS::Read(INT32 level)
{
    GAME_SCORE_THRESHOLDS thresholds;
    thresholds.Yuko = ReadLevelValue(level, "YukoQualityThreshold");
    thresholds.WazaAri = ReadLevelValue(level, "WazaAriQualityThreshold");
    thresholds.Ippon = ReadLevelValue(level, "IpponQualityThreshold");
    thresholds.Maximum = ReadLevelValue(level, "MaximumScoreInProgressBar");
    return thresholds;
}

INT32 GAME_SCORE_THRESHOLDS::GetGrade(REAL32 total) const
{
    // The negated comparison also sends a NaN total to grade 0. With thresholds 5, 7 and 10, a
    // total of 7 gives 2 and 7.5 gives 3.
    if (!(total > 0.0f))
        return 0;
    if (!(total > Yuko))
        return 1;
    if (!(total > WazaAri))
        return 2;
    if (!(total > Ippon))
        return 3;
    return 4;
}

MATH_VECTOR_2 GAME_SCORE_THRESHOLDS::GetMovingEdge(DISPLAY_PROGRESS_BAR &bar, REAL32 progress)
{
    // The progress is set first because the rectangle read next has to be that of the filled bar.
    bar.SetProgress(progress);
    const GEOMETRIC_RECTANGLE &rectangle = bar.LocalToWorldBoundingRectangle.Value;
    const REAL32 left = rectangle.Minimum.X * DISPLAY_CONTROL::SCREEN_WIDTH;
    const REAL32 right = rectangle.Maximum.X * DISPLAY_CONTROL::SCREEN_WIDTH;
    // The rectangle's Y runs upwards as a fraction of the screen, while the result counts pixels
    // down from the top, so Maximum.Y gives the top: on a height of 720, 0.75 becomes 180.
    const REAL32 top = DISPLAY_CONTROL::SCREEN_HEIGHT - rectangle.Maximum.Y * DISPLAY_CONTROL::SCREEN_HEIGHT;
    const REAL32 bottom =
        DISPLAY_CONTROL::SCREEN_HEIGHT - rectangle.Minimum.Y * DISPLAY_CONTROL::SCREEN_HEIGHT;
    if (bar.InterfaceSprite->ItIsVertical)
        return MATH_VECTOR_2(0.5f * (left + right), bar.ItIsMirrored ? top : bottom);
    return MATH_VECTOR_2(bar.ItIsMirrored ? left : right, 0.5f * (top + bottom));
}
