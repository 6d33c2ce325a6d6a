// Plays the demonstration bout on the run folder's data in a window, as the game draws it, for a
// person to watch: `diza_watch_bout [--frames N]`, run in the run folder. It ends when the
// demonstration is over, when the window closes or after N frames; 0 when nothing failed.

#include "COMMON/PRESENTATION/game_watch_bout.h"

int main(int argument_count, char **argument_table)
{
    return RunWatchBoutProgram(argument_count, argument_table);
}
