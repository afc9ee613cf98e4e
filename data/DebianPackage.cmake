# The Debian package, made by `cpack -G DEB` in a build folder (best a
# Release build): the programs, the helper among the helper programs, the
# data files, the manual pages and the completion, installed under /usr.

set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "subtitle editor that verifies and retimes subtitles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOLVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_NAME tolvane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture is the build's (dpkg --print-architecture), CPack's own
# default; the libraries the programs link come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Below the synopsis, which CPACK_PACKAGE_DESCRIPTION_SUMMARY gives.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tolvane opens MicroDVD, SubRip, SubViewer, SSA, Advanced SubStation,
WebVTT and time-prefixed subtitle files, decides their kind, checks every
line, repairs what it can and points at the first fault it cannot repair.
Its panels retime the whole subtitle (multiply, shift, a two-point
transform, frame rates), smart wrap re-breaks its lines by characters or
by display width, and a preview window plays the film with the subtitle
drawn over it.
.
The command-line tool tolvane-cli runs the same verification, retiming and
text tools without a window.")

# libmpv (the film player) and libavformat with libavutil (the video file
# reader) are loaded by name when the first film is played or read, so
# dpkg-shlibdeps never sees them. Without them Tolvane still opens, verifies,
# retimes and saves subtitles; only the preview plays no film and the frame
# rate and stills of a film are not read: Recommends, not Depends. The
# packages are the ones that hold the versions built against. Liberation
# Sans is the default font of smart wrap by width, and Qt's translations
# give its standard dialogs the interface language.
get_property(loaded_libraries GLOBAL PROPERTY TOLVANE_LOADED_LIBRARIES)
set(recommended "")
find_program(DPKG_QUERY_PROGRAM dpkg-query)
if(DPKG_QUERY_PROGRAM)
  foreach(library ${loaded_libraries})
    execute_process(COMMAND ${DPKG_QUERY_PROGRAM} -S ${library}
                    OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND owner MATCHES "^([^:,]+)")
      list(APPEND recommended ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
list(APPEND recommended fonts-liberation2 qt6-translations-l10n)
list(REMOVE_DUPLICATES recommended)
list(JOIN recommended ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

set(CPACK_GENERATOR DEB)
include(CPack)
