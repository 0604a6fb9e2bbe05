# cmake -P uninstall.cmake, run in a build tree by `cmake --build BUILD --target uninstall`:
# removes the files that the last `cmake --install BUILD` put in place, as its manifest lists them,
# then the folders that the installs from this tree made (install_folders.txt, deepest first)
# where they are empty now, and the two lists. Folders that were there before stay: they may hold
# what others installed.
if(NOT EXISTS install_manifest.txt)
  message(STATUS "Nothing to uninstall: no install_manifest.txt here, which `cmake --install` writes.")
  return()
endif()
file(STRINGS install_manifest.txt files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Gone already: ${file}")
  endif()
endforeach()
file(REMOVE install_manifest.txt)

if(EXISTS install_folders.txt)
  file(STRINGS install_folders.txt folders)
  list(REMOVE_DUPLICATES folders)
  # The deepest first: a folder is empty only once those below it are gone.
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT left)
      message(STATUS "Removing: ${folder}/")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
  file(REMOVE install_folders.txt)
endif()
