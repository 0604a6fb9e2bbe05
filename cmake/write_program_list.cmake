# cmake -DTOOLS=describe tools -DOUTPUT_DIR=dir -P write_program_list.cmake: runs each describe tool
# with `list` and writes what they say as programs.txt and programs.h (see program_list.cmake).
set(text "")
set(table "")
foreach(tool IN LISTS TOOLS)
  execute_process(COMMAND ${tool} list OUTPUT_VARIABLE line RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${tool} list failed")
  endif()
  string(APPEND text "${line}")
  # The fields are C string literals already, tabs and newlines escaped.
  string(REGEX REPLACE "\n$" "" line "${line}")
  string(REPLACE "\t" "\", \"" line "${line}")
  string(APPEND table "    {\"${line}\"},\n")
endforeach()
# Each file is replaced only when it changes, so that what includes it is not built again for
# nothing.
file(WRITE ${OUTPUT_DIR}/programs.txt.new "${text}")
file(WRITE ${OUTPUT_DIR}/programs.h.new [[
#pragma once
// Made at build time from each program's description; see cmake/program_list.cmake.
#include <string_view>

struct ListedProgram {
    std::string_view name;
    std::string_view kinds; // of the numbers it reads, in order: i an int, f a decimal number
    std::string_view input; // its example
    std::string_view output;
};

inline constexpr ListedProgram programs[] = {
]] "${table}" "};\n")
foreach(file programs.txt programs.h)
  file(COPY_FILE ${OUTPUT_DIR}/${file}.new ${OUTPUT_DIR}/${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT_DIR}/${file}.new)
endforeach()
