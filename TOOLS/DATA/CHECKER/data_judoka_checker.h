#pragma once

class DATA_JUDOKA_LIST;
class DATA_LABEL_TABLE;
class DATA_REPORT;

// Checks the roster and the judokas' files that the mounted file system serves, through the
// game's readers: the roster loads with nine entries whose file keys are exactly the list's and
// whose first names and country codes are the fighters' appearance's, each with its logo, badge
// and flag texture, and whose characteristics are those that the label table's
// "PROFILE_LOADING_STATS_LEFT_<entry>" shows, when it has the label; each level profile and the
// career profile, loaded over a record whose every field holds another value, set every
// characteristic and weight as the list makes them; the controller reads the four values of
// every level from the delay file; each script passes the script preprocessor, compiles, runs
// and defines "GetTransition", with no precompiled "<key>.bin" beside it.
class DATA_JUDOKA_CHECKER
{
public:
    // Reports every fault, naming the file; false when there was any. Leaves the roster unread.
    static bool Check(DATA_REPORT &report, const DATA_JUDOKA_LIST &judokas, const DATA_LABEL_TABLE &labels);
};
