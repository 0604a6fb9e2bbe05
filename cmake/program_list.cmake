# The list of programs for the code and scripts outside them, made at build time from each
# program's own description by its describe tool (`NAME_describe list`), so that nothing is written
# twice: generated/programs.txt, a line "name<tab>kinds<tab>example input<tab>example output" for
# every program, and generated/programs.h, the same as a table for C++ (the target program_list).
get_property(programs GLOBAL PROPERTY PROGRAMS)
set(list_dir ${CMAKE_BINARY_DIR}/generated)
list(TRANSFORM programs APPEND _describe OUTPUT_VARIABLE describe_tools)
set(tools)
foreach(tool IN LISTS describe_tools)
  list(APPEND tools $<TARGET_FILE:${tool}>)
endforeach()
add_custom_command(OUTPUT ${list_dir}/programs.txt ${list_dir}/programs.h
                   COMMAND ${CMAKE_COMMAND} "-DTOOLS=${tools}" -DOUTPUT_DIR=${list_dir}
                           -P ${CMAKE_CURRENT_LIST_DIR}/write_program_list.cmake
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/write_program_list.cmake ${describe_tools}
                   COMMENT "Writing the list of programs" VERBATIM)
add_custom_target(program_list_files DEPENDS ${list_dir}/programs.txt ${list_dir}/programs.h)
add_library(program_list INTERFACE)
target_include_directories(program_list INTERFACE ${CMAKE_BINARY_DIR}) # "generated/programs.h"
add_dependencies(program_list program_list_files)
