# What `cmake --install` puts where, and the Debian package CPack builds from it. Included last
# from the top CMakeLists.txt, once every program target exists.
include(GNUInstallDirs)

set(APP_ID io.github.parvenna.Parvenna)
set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS parvenna parvenna-script RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET parvenna-solve)
  install(TARGETS parvenna-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PACKAGING}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PACKAGING}/icons/parvenna-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${APP_ID}.png)
endforeach()

# Debian keeps manual pages compressed, without a time stamp in the gzip header.
set(MANUAL ${CMAKE_BINARY_DIR}/parvenna.6.gz)
add_custom_command(OUTPUT ${MANUAL}
  COMMAND sh -c "gzip -9nc '${PACKAGING}/parvenna.6' > '${MANUAL}'"
  DEPENDS ${PACKAGING}/parvenna.6 VERBATIM)
add_custom_target(manual ALL DEPENDS ${MANUAL})
install(FILES ${MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(DOCS ${CMAKE_INSTALL_DATADIR}/doc/parvenna)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${DOCS})
install(FILES ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${DOCS} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parvenna)
set(CPACK_PACKAGE_VENDOR "The Parvenna developers")
set(CPACK_PACKAGE_CONTACT "The Parvenna developers <parvenna@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "klondike patience played with the mouse")
set(CPACK_PACKAGE_DESCRIPTION
  "Parvenna is klondike patience played with the mouse alone, on a 640 x 350
sixteen-colour screen: drag runs between the seven columns, send cards home
with the right button, turn the stock one or three cards at a time, and let
the computer give a hint or play by itself.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/parvenna/parvenna)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
