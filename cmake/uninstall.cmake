# cmake -P uninstall.cmake, run in a build tree by `cmake --build BUILD --target uninstall`:
# removes the files that the last `cmake --install BUILD` put in place, as its manifest lists them,
# then the manifest. Folders stay: they may hold what others installed.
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
