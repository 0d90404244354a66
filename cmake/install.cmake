# What `cmake --install` puts where; debian/rules makes the Debian package from it. Included last
# from the top CMakeLists.txt, once every program target exists.
include(GNUInstallDirs)

set(APP_ID io.github.parvenna.Parvenna)
set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(PARVENNA_HOMEPAGE "" CACHE STRING "The project's web address for the metainfo; none when empty")
set(PARVENNA_SCREENSHOTS "" CACHE STRING
  "Web address of a folder holding the pictures of docs/, for the metainfo's screenshots; none when empty")
set(PARVENNA_PACKAGE_VERSION "" CACHE STRING "The package's version, checked against the project's")

# Only the upstream part must be the project's: an epoch, a Debian revision and a binNMU's +bN
# are the packager's, and a build daemon adds the last without touching the source.
if(PARVENNA_PACKAGE_VERSION)
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${PARVENNA_PACKAGE_VERSION}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  string(REGEX REPLACE "\\+b[0-9]+$" "" upstream "${upstream}")
  if(NOT upstream STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "the package is version ${PARVENNA_PACKAGE_VERSION}, the project ${PROJECT_VERSION}: "
      "debian/changelog needs an entry for ${PROJECT_VERSION}")
  endif()
endif()

# SOURCE_DATE_EPOCH's day when it is set (dpkg-buildpackage takes it from debian/changelog), so
# that two builds of one release give the same files.
string(TIMESTAMP PARVENNA_DATE "%Y-%m-%d" UTC)
set(PARVENNA_GAME ${CMAKE_INSTALL_FULL_BINDIR}/parvenna)

install(TARGETS parvenna parvenna-script parvenna-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

function(xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The metainfo names a homepage and screenshots only when the builder gives real addresses.
set(PARVENNA_HOMEPAGE_XML "")
if(PARVENNA_HOMEPAGE)
  xml_escape("${PARVENNA_HOMEPAGE}" homepage)
  set(PARVENNA_HOMEPAGE_XML "  <url type=\"homepage\">${homepage}</url>\n")
endif()
set(PARVENNA_SCREENSHOTS_XML "")
if(PARVENNA_SCREENSHOTS)
  xml_escape("${PARVENNA_SCREENSHOTS}" folder)
  string(REGEX REPLACE "/$" "" folder "${folder}")
  set(PARVENNA_SCREENSHOTS_XML "  <screenshots>\n")
  set(kind " type=\"default\"")
  foreach(shot "board:The board after a deal" "progress:A game in progress" "win:The computer has won"
      "settings:The settings page" "help:The help page")
    string(REPLACE ":" ";" shot "${shot}")
    list(GET shot 0 picture)
    list(GET shot 1 caption)
    string(APPEND PARVENNA_SCREENSHOTS_XML "    <screenshot${kind}>\n"
      "      <caption>${caption}</caption>\n"
      "      <image>${folder}/${picture}.png</image>\n"
      "    </screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND PARVENNA_SCREENSHOTS_XML "  </screenshots>\n")
endif()

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PACKAGING}/${APP_ID}.desktop.in ${PACKAGING_OUT}/${APP_ID}.desktop @ONLY)
configure_file(${PACKAGING}/${APP_ID}.metainfo.xml.in ${PACKAGING_OUT}/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_OUT}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${PACKAGING}/icons/parvenna-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${APP_ID}.png)
endforeach()

# All three pages in section 6, beside the game: Debian keeps the programs in /usr/games.
# Compressed as Debian keeps them, without a time stamp in the gzip header.
set(MANUALS "")
foreach(page parvenna parvenna-script parvenna-solve)
  configure_file(${PACKAGING}/${page}.6.in ${PACKAGING_OUT}/${page}.6 @ONLY)
  add_custom_command(OUTPUT ${PACKAGING_OUT}/${page}.6.gz
    COMMAND sh -c "gzip -9nc '${PACKAGING_OUT}/${page}.6' > '${PACKAGING_OUT}/${page}.6.gz'"
    DEPENDS ${PACKAGING_OUT}/${page}.6 VERBATIM)
  list(APPEND MANUALS ${PACKAGING_OUT}/${page}.6.gz)
endforeach()
add_custom_target(manuals ALL DEPENDS ${MANUALS})
install(FILES ${MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The player's README; the developers' one, with its pictures and guides, stays in the source.
install(FILES ${PACKAGING}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/parvenna)
