# Run first by `cmake --install`, with FOLDERS (the folders the install puts files in, relative to
# the prefix) and RECORD (a file in the build tree): appends to RECORD every one of those folders,
# and of the folders above them, that does not exist yet, so that the uninstall target can take
# back the folders the install made and leave alone those that were there (cmake/uninstall.cmake).
# A staged install (DESTDIR, as cpack makes one) is a package's, not this tree's to take back.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(made)
foreach(folder IN LISTS FOLDERS)
  set(path "${prefix}/${folder}")
  while(NOT EXISTS "${path}")
    list(APPEND made "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
if(made)
  list(REMOVE_DUPLICATES made)
  list(JOIN made "\n" lines)
  file(APPEND "${RECORD}" "${lines}\n")
endif()
