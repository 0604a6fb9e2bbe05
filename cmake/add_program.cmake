# add_program(NAME SOURCES... [LINK LIBRARIES...]), called from the program's own folder.
#
# The program's code, its description and its computation, is compiled once into NAME_objects
# and linked with one of three entries. Each entry defines cli::detail::executable_main (cli/entry/entry.h),
# so which one an executable links decides what it does:
#
#   NAME         + cli_entry (cli/entry/entry.cpp): the program itself, installed into bin;
#   NAME_describe   + describe_entry (man/describe.cpp): run at build time, it writes the program's
#                  manual page, its bash completion and its line of the list of programs; the
#                  tests ask it for the mistakes its exercise declares;
#   NAME_fuzzer  + fuzzer_entry (fuzz/batch_entry.cpp), in FUZZ builds: its batch mode under
#                  libFuzzer.
#
# The global property PROGRAMS lists the programs in the order they were added.
#
# In Release builds the program's code is optimized at link time too (where the compiler
# supports it), so that a computation from the program's func.cpp is inlined into the loop of
# batch mode like one written in main.cpp: a call per line shows on the shortest lines. The
# flags that keep the digits (-ffp-contract=off, -mfpmath=sse) are recorded with each function
# and hold there too, as the native and clang builds, compared digit for digit, check.
include(CheckIPOSupported)
check_ipo_supported(RESULT program_ipo_supported LANGUAGES CXX)

# The library's archives first, as one group in the order a run uses them: the linker takes their
# objects in that order, so that the code of a run lies together and a start faults in fewer
# pages of it, with help, --check, batch mode's threads and --explain after it. (In the order CMake gives
# the archives, by their dependencies, --check's code would come between.)
set(program_link_order "-Wl,--start-group")
foreach(folder entry run io text usage batch check explain)
  list(APPEND program_link_order "$<TARGET_FILE:cli_${folder}>")
endforeach()
list(APPEND program_link_order "-Wl,--end-group")

function(add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
  add_library(${name}_objects OBJECT ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name}_objects PUBLIC cli project_flags ${arg_LINK})
  set_property(GLOBAL APPEND PROPERTY PROGRAMS ${name})

  add_executable(${name})
  target_link_libraries(${name} PRIVATE ${name}_objects ${program_link_order} cli_entry program_linking)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  add_executable(${name}_describe)
  target_link_libraries(${name}_describe PRIVATE ${name}_objects describe_entry)
  set_target_properties(${name}_describe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/describe)

  if(FUZZ)
    add_executable(${name}_fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${name}_objects fuzzer_entry)
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()

  if(program_ipo_supported)
    foreach(target ${name}_objects ${name} ${name}_describe ${name}_fuzzer)
      if(TARGET ${target})
        set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
      endif()
    endforeach()
  endif()
endfunction()
