// The program's entry point.

#include "COMMON/PRESENTATION/presentation_main.h"

int main(int argument_count, char **argument_table)
{
    return RunProgram(argument_count, argument_table);
}
