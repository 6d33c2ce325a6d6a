# One engine library is one OBJECT library made of every source below its folders, so that
# the registrations of static objects in any of its translation units reach every program.
# Its tests are the sources of the TEST folders below the same folders, in one executable, with
# the replay of its fuzz targets (the FUZZ folders); its benchmarks, those of the BENCH folders,
# in another; with DIZA_FUZZ, each fuzz target is a libFuzzer program of its own.

# The address sanitizer of the tests and of the build's data step keeps the memory it has taken
# from the system rather than handing it back and faulting it in again at each large allocation,
# holds freed blocks back for reuse within 16 MB rather than 256 (a game run otherwise touches a
# fresh page for most of what it allocates), and records allocation stacks 8 frames deep.
set(DIZA_ASAN_OPTIONS "allocator_release_to_os_interval_ms=-1:quarantine_size_mb=16:malloc_context_size=8")

# The environment of the tests that draw or play: SDL's offscreen driver, OpenAL Soft's null
# driver, Mesa's rasteriser on the drawing thread itself (CTest runs as many tests as there are
# cores, and a rasteriser thread per core in each test's process costs more than it saves) and
# the sanitizer's options above, and the player's data folder in the build folder, never in the
# home folder of whoever runs the tests.
set(DIZA_TEST_ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;LP_NUM_THREADS=0;ASAN_OPTIONS=${DIZA_ASAN_OPTIONS};XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test_data_home")

# The support of every fuzz target: the libFuzzer entry points, or the replay in the tests, and
# the folders the targets write their inputs in.
set(FUZZ_SUPPORT_SOURCE ${PROJECT_SOURCE_DIR}/KERNEL/FUZZ/fuzz_target.cpp ${PROJECT_SOURCE_DIR}/KERNEL/FUZZ/fuzz_folder.cpp)

# With DIZA_PRECOMPILED_HEADERS (the test preset), the standard headers that most sources read,
# and Google Test for the tests, precompiled once for the libraries and once for the test
# programs: by the first target of each kind, whose definitions every later one has too (a
# definition it alone had would reach the others through the header), and loaded by each unit of
# the later ones. The check of each source alone never loads them. ccache caches a unit that
# loads a precompiled header only with these sloppinesses and a header written without its time
# stamp.
set(DIZA_LIBRARY_PRECOMPILED_HEADERS
    <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
    <string> <utility> <vector>)
set(DIZA_TEST_PRECOMPILED_HEADERS
    <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <set> <sstream> <string> <utility> <vector>)
function(use_precompiled_headers target kind)
  if(NOT DIZA_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(provider GLOBAL PROPERTY DIZA_${kind}_PRECOMPILED_HEADER_TARGET)
  if(provider)
    target_precompile_headers(${target} REUSE_FROM ${provider})
  else()
    target_precompile_headers(${target} PRIVATE ${DIZA_${kind}_PRECOMPILED_HEADERS})
    set_property(GLOBAL PROPERTY DIZA_${kind}_PRECOMPILED_HEADER_TARGET ${target})
  endif()
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()

# EXCLUDE names single sources to leave out, EXCLUDE_FOLDERS whole folders that another library
# owns. NO_PRECOMPILED_HEADERS: the library's units read the standard headers themselves.
function(engine_library name)
  cmake_parse_arguments(ARG "NO_PRECOMPILED_HEADERS" "" "FOLDERS;LINK;EXCLUDE;EXCLUDE_FOLDERS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    list(FILTER found EXCLUDE REGEX "/(TEST|BENCH|FUZZ)/")
    # A subfolder listed on its own takes its place in the list, not its parent's.
    foreach(other ${ARG_FOLDERS})
      if(other MATCHES "^${folder}/")
        list(FILTER found EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${other}/")
      endif()
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  exclude_folders(sources ${ARG_EXCLUDE_FOLDERS})
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  engine_units(units ${name} OPTIMISABLE ${sources})
  add_library(${name} OBJECT ${units})
  # Library code builds without a single warning. GCC 12 reports overlapping copies inside
  # libstdc++'s own string code when it inlines it at -O2 and above, which are not there.
  # GCC's warnings that come from its optimiser's flow analysis change with the optimisation
  # level and the inlining, so no check of a source alone can prove a build free of them: they
  # are printed but do not stop the build.
  target_compile_options(${name} PRIVATE -Werror
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=stringop-overflow -Wno-error=stringop-overread
      -Wno-error=array-bounds -Wno-error=maybe-uninitialized>)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
  if(NOT ARG_NO_PRECOMPILED_HEADERS)
    use_precompiled_headers(${name} LIBRARY)
  endif()
  engine_source_check(${name} WERROR SOURCES ${sources})
endfunction()

# The check that each source compiles alone, as the builds without unity units (release, bench,
# fuzz) compile it: with DIZA_SOURCE_CHECK (the test preset), the other compiler of the presets
# (GCC for a clang build, clang for a GCC one) parses every source of the libraries, the fuzz
# targets and the benchmarks alone (-fsyntax-only) with its target's definitions and include
# folders, so that a source that leans on a header an earlier source of its unity unit brought
# in, a header that does not compile alone, code that one compiler takes and the other does not,
# and in a library a warning of either, each fail the build. Each source is one step, done again
# when it or a header it reads changes. The standard headers are parsed in every step: a
# precompiled one costs gcc about as much to load as it saves, and would hide a missing standard
# include.
if(DIZA_SOURCE_CHECK)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(DIZA_CHECK_COMPILER clang++ REQUIRED)
  else()
    find_program(DIZA_CHECK_COMPILER g++ REQUIRED)
  endif()
  # The project's folders, and the compiler's own folders, which stay off the command line as in
  # a build step.
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" DIZA_PROJECT_FOLDER_PATTERN "${PROJECT_SOURCE_DIR}")
  list(TRANSFORM CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES REPLACE "([][+.*()^$?|\\])" "\\\\\\1"
       OUTPUT_VARIABLE implicit_folders)
  list(JOIN implicit_folders "|" DIZA_IMPLICIT_FOLDER_PATTERN)
endif()

# engine_source_check(target [WERROR] SOURCES ...): checks each source alone with the target's
# definitions and include folders (the project's own as -I, the others as system folders); WERROR
# makes each warning an error, as a library's build does.
function(engine_source_check target)
  if(NOT DIZA_SOURCE_CHECK)
    return()
  endif()
  cmake_parse_arguments(ARG "WERROR" "" "SOURCES" ${ARGN})
  set(folders "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>")
  set(own_folders "$<FILTER:${folders},INCLUDE,^${DIZA_PROJECT_FOLDER_PATTERN}(/|$)>")
  set(other_folders "$<FILTER:$<FILTER:${folders},EXCLUDE,^${DIZA_PROJECT_FOLDER_PATTERN}(/|$)>,EXCLUDE,^(${DIZA_IMPLICIT_FOLDER_PATTERN})$>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(flags -std=c++20 -fsyntax-only -Wall -Wextra -Wno-unused-parameter -faligned-new=8 -fsized-deallocation
      "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},$<SEMICOLON>-D>>"
      # The definitions that packages pass as options (-D_REENTRANT).
      "$<FILTER:$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>,INCLUDE,^-D>"
      "-I$<JOIN:${own_folders},$<SEMICOLON>-I>"
      "$<$<BOOL:${other_folders}>:-isystem$<JOIN:${other_folders},$<SEMICOLON>-isystem>>")
  if(ARG_WERROR)
    list(APPEND flags -Werror)
  endif()
  set(stamps)
  foreach(source ${ARG_SOURCES})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/source_check/${target}/${path}.checked)
    # The compiler's own dependency file as it is, no transformed copy: it names the stamp as
    # Ninja does, from the build folder, and the headers by absolute paths. The stamp by touch:
    # each CMake process in a step costs about 0.1 s, some 270 s over the check.
    file(RELATIVE_PATH stamp_target ${CMAKE_BINARY_DIR} ${stamp})
    cmake_policy(PUSH)
    cmake_policy(SET CMP0116 OLD)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${DIZA_CHECK_COMPILER} ${flags} -MD -MF ${stamp}.d -MT ${stamp_target} ${source}
                       COMMAND touch ${stamp}
                       DEPENDS ${source}
                       DEPFILE ${stamp}.d
                       COMMENT "Checking ${path} alone"
                       COMMAND_EXPAND_LISTS VERBATIM)
    cmake_policy(POP)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(${target}_source_check ALL DEPENDS ${stamps})
endfunction()

# The sources that cannot share a unity unit with the sources before them (paths below the
# project folder).
include(${CMAKE_CURRENT_LIST_DIR}/separate_units.cmake)
list(TRANSFORM DIZA_SEPARATE_UNITS PREPEND ${PROJECT_SOURCE_DIR}/)

# With DIZA_OPTIMISED_OPTIONS (the test preset: "-O1"), the library sources of
# cmake/optimised_sources.cmake compile with these options, as a pattern of their paths.
include(${CMAKE_CURRENT_LIST_DIR}/optimised_sources.cmake)
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" DIZA_OPTIMISED_PATTERN "${DIZA_OPTIMISED_SOURCES}")
string(REPLACE ";" "|" DIZA_OPTIMISED_PATTERN "${DIZA_OPTIMISED_PATTERN}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" DIZA_OPTIMISED_PATTERN_FOLDER "${PROJECT_SOURCE_DIR}")
set(DIZA_OPTIMISED_PATTERN "^${DIZA_OPTIMISED_PATTERN_FOLDER}/(${DIZA_OPTIMISED_PATTERN})(/|$)")
unset(DIZA_OPTIMISED_PATTERN_FOLDER)

# engine_units(out_variable name [OPTIMISABLE] sources...): with DIZA_UNITY_BATCH_SIZE (the test
# preset), the sources as unity units of up to that many sources each, every unit a file that
# includes its sources; a source of DIZA_SEPARATE_UNITS begins a new unit. The units keep the
# sources' order, and so the order in which their statics are made and destroyed. OPTIMISABLE (a
# library's sources): with DIZA_OPTIMISED_OPTIONS, the optimised sources and the others never
# share a unit, and the optimised ones' units compile with those options, without the precompiled
# headers (built without them).
function(engine_units out_variable name)
  set(sources ${ARGN})
  set(optimisable FALSE)
  if(ARGV2 STREQUAL "OPTIMISABLE")
    list(REMOVE_AT sources 0)
    if(DIZA_OPTIMISED_OPTIONS)
      set(optimisable TRUE)
    endif()
  endif()
  if(NOT DIZA_UNITY_BATCH_SIZE GREATER 1 AND NOT optimisable)
    set(${out_variable} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(units)
  set(batch)
  set(batch_is_optimised FALSE)
  foreach(source ${sources})
    set(it_is_optimised FALSE)
    if(optimisable AND source MATCHES "${DIZA_OPTIMISED_PATTERN}")
      set(it_is_optimised TRUE)
    endif()
    if(source IN_LIST DIZA_SEPARATE_UNITS OR NOT it_is_optimised STREQUAL batch_is_optimised
       OR NOT DIZA_UNITY_BATCH_SIZE GREATER 1)
      add_unity_unit(${name} units batch)
    endif()
    set(batch_is_optimised ${it_is_optimised})
    list(APPEND batch ${source})
    list(LENGTH batch size)
    if(size EQUAL DIZA_UNITY_BATCH_SIZE)
      add_unity_unit(${name} units batch)
    endif()
  endforeach()
  add_unity_unit(${name} units batch)
  set(${out_variable} ${units} PARENT_SCOPE)
endfunction()

# Appends to the list named units_variable the sources of the list named batch_variable, as the
# unity unit of the target that includes them (a lone source as it is), and empties the batch.
macro(add_unity_unit name units_variable batch_variable)
  list(LENGTH ${batch_variable} unit_size)
  if(unit_size EQUAL 1)
    list(APPEND ${units_variable} ${${batch_variable}})
    if(batch_is_optimised)
      set_source_files_properties(${${batch_variable}} PROPERTIES COMPILE_OPTIONS "${DIZA_OPTIMISED_OPTIONS}"
                                  SKIP_PRECOMPILE_HEADERS ON)
    endif()
  elseif(unit_size GREATER 1)
    list(LENGTH ${units_variable} unit_index)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_units/unit_${unit_index}.cpp)
    list(TRANSFORM ${batch_variable} REPLACE "^(.+)$" "#include \"\\1\"\n" OUTPUT_VARIABLE lines)
    string(JOIN "" content ${lines})
    file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
    list(APPEND ${units_variable} ${unit})
    if(batch_is_optimised)
      set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS "${DIZA_OPTIMISED_OPTIONS}"
                                  SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  set(${batch_variable})
endmacro()

# Removes from the list named list_variable the sources below any of the given folders.
function(exclude_folders list_variable)
  set(sources ${${list_variable}})
  foreach(folder ${ARGN})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(${list_variable} ${sources} PARENT_SCOPE)
endfunction()

# Collects into out_variable the sources directly inside the given kind of folder (TEST, BENCH
# or FUZZ) anywhere below the given folders.
function(collect_folder_sources out_variable kind)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found INCLUDE REGEX "/${kind}/[^/]*\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  set(${out_variable} ${sources} PARENT_SCOPE)
endfunction()

# engine_tests(name FOLDERS ... LIBRARIES ... [EXCLUDE ...] [WORKING_DIRECTORY folder]
# [SHARD_COST seconds] [LABELLED_SUITE suite label]): LIBRARIES are the object libraries (and
# others) the tests link, listed whole since object files do not pass on transitively; EXCLUDE
# names single sources to leave out. The tests run in the given folder, by default the build
# folder of the caller. SHARD_COST is the rough time of one shard: on a build tree that has no
# times of its own yet, CTest starts the costliest tests first, so that the short ones fill the
# cores at the end. The labelled suite, a long one, leaves the shards and runs as a CTest entry of
# its own under the label ("ctest -L label" runs it alone, "ctest -LE label" all but it).
function(engine_tests name)
  if(NOT DIZA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;SHARD_COST"
                        "FOLDERS;LIBRARIES;EXCLUDE;EXCLUDE_FOLDERS;LABELLED_SUITE" ${ARGN})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  collect_folder_sources(sources TEST ${ARG_FOLDERS})
  collect_folder_sources(fuzz_sources FUZZ ${ARG_FOLDERS})
  exclude_folders(sources ${ARG_EXCLUDE_FOLDERS})
  exclude_folders(fuzz_sources ${ARG_EXCLUDE_FOLDERS})
  list(APPEND sources ${fuzz_sources})
  list(REMOVE_ITEM sources ${FUZZ_SUPPORT_SOURCE})
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    return()
  endif()
  engine_units(units ${name} ${sources})
  add_executable(${name} ${units})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  if(fuzz_sources)
    target_link_libraries(${name} PRIVATE fuzz_replay)
  endif()
  target_compile_definitions(${name} PRIVATE DIZA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The tests read the offsets of registered fields (META_FIELD_OFFSET, whose pragma clang applies
  # to the macro's own lines only) and assign objects to themselves on purpose.
  target_compile_options(${name} PRIVATE
    $<$<CXX_COMPILER_ID:Clang>:-Wno-invalid-offsetof> $<$<CXX_COMPILER_ID:Clang>:-Wno-self-assign-overloaded>)
  use_precompiled_headers(${name} TEST)
  # Packed relative relocations: a sanitized test program holds millions of them, which
  # otherwise take a quarter of its size and are read at every start. mold 1.10 packs them
  # without the C library version that such a program must ask for, and the program fails to
  # start.
  if(NOT DIZA_LINKER STREQUAL "mold")
    target_link_options(${name} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  if(NOT ARG_SHARD_COST)
    set(ARG_SHARD_COST 0)
  endif()
  engine_test_suites(${name} ${ARG_WORKING_DIRECTORY} ${ARG_SHARD_COST} "${ARG_LABELLED_SUITE}")
endfunction()

# The replay of the fuzz targets' seeds in the test programs, built once for all of them.
if(DIZA_TESTS)
  add_library(fuzz_replay OBJECT ${FUZZ_SUPPORT_SOURCE})
  target_link_libraries(fuzz_replay PRIVATE kernel GTest::gtest)
  target_compile_definitions(fuzz_replay PRIVATE DIZA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  use_precompiled_headers(fuzz_replay TEST)
endif()

# Lets CTest run the program's tests in the working folder in shuffled shards
# (cmake/engine_test_suites.cmake), counted when CTest starts, each of the given cost; the
# labelled suite, a list of its name and its label or empty, runs apart.
function(engine_test_suites name working_folder shard_cost labelled_suite)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(TEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(TEST_NAME [==[${name}]==])
set(LABELLED_SUITE [==[${labelled_suite}]==])
set(SHARD_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_shards.cmake]==])
set(WORKING_FOLDER [==[${working_folder}]==])
set(TEST_ENVIRONMENT [==[${DIZA_TEST_ENVIRONMENT}]==])
set(SHARD_COST ${shard_cost})
include([==[${PROJECT_SOURCE_DIR}/cmake/engine_test_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# engine_benchmarks(name FOLDERS ... LIBRARIES ...): the sources of the BENCH folders in one
# Google Benchmark program, built only with DIZA_BENCHMARKS; no test runs it.
function(engine_benchmarks name)
  if(NOT DIZA_BENCHMARKS AND NOT DIZA_SOURCE_CHECK)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "FOLDERS;LIBRARIES" ${ARGN})
  collect_folder_sources(sources BENCH ${ARG_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
  # Without DIZA_BENCHMARKS the program stays unbuilt and its sources are only checked; the
  # shared sources of KERNEL/BENCH once.
  if(NOT DIZA_BENCHMARKS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    get_property(checked GLOBAL PROPERTY DIZA_CHECKED_BENCH_SOURCES)
    list(REMOVE_ITEM sources ${checked})
    set_property(GLOBAL APPEND PROPERTY DIZA_CHECKED_BENCH_SOURCES ${sources})
    engine_source_check(${name} SOURCES ${sources})
  endif()
endfunction()

# engine_fuzz_targets(FOLDERS ... LIBRARIES ...): with DIZA_FUZZ, one libFuzzer program per
# source of the FUZZ folders, named after it, in build/fuzz/bin; the fuzz_programs target
# builds them all.
function(engine_fuzz_targets)
  if(NOT DIZA_FUZZ AND NOT DIZA_SOURCE_CHECK)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "FOLDERS;LIBRARIES;EXCLUDE_FOLDERS" ${ARGN})
  collect_folder_sources(sources FUZZ ${ARG_FOLDERS})
  exclude_folders(sources ${ARG_EXCLUDE_FOLDERS})
  list(REMOVE_ITEM sources ${FUZZ_SUPPORT_SOURCE})
  foreach(source ${sources})
    get_filename_component(program ${source} NAME_WE)
    add_executable(${program} ${source} ${FUZZ_SUPPORT_SOURCE})
    target_link_libraries(${program} PRIVATE ${ARG_LIBRARIES})
    target_compile_definitions(${program} PRIVATE DIZA_FUZZ DIZA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    if(DIZA_FUZZ)
      add_dependencies(fuzz_programs ${program})
      continue()
    endif()
    # Without DIZA_FUZZ the program stays unbuilt and its source is only checked; the support's
    # libFuzzer side once.
    set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
    get_property(support_checked GLOBAL PROPERTY DIZA_FUZZ_SUPPORT_CHECKED)
    if(support_checked)
      engine_source_check(${program} SOURCES ${source})
    else()
      set_property(GLOBAL PROPERTY DIZA_FUZZ_SUPPORT_CHECKED ON)
      engine_source_check(${program} SOURCES ${source} ${FUZZ_SUPPORT_SOURCE})
    endif()
  endforeach()
endfunction()
