# The library sources the test build compiles optimised (DIZA_OPTIMISED_OPTIONS), the rest of it
# staying unoptimised: the hot paths of the data tool, which the build's data step, the data
# check and the data tests run, and of the game's figures, which every drawn or played test runs
# (the matrices, the node hierarchies, the motions' decoding). Each entry is a folder (every
# source below it) or a source, its path below the project folder; its sources form unity units
# of their own, in their place among their library's others.
set(DIZA_OPTIMISED_SOURCES
    KERNEL/COMMON/MATH
    KERNEL/COMMON/SPATIAL
    KERNEL/COMMON/VARIABLE/MOTION
    KERNEL/COMMON/VARIABLE/variable_transform_matrix.cpp
    TOOLS/DATA
)
