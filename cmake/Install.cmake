# `cmake --install` (and `make install`, `make package`): the program, its files, the asset pack it uses as
# its default server, the desktop entry, icons and metainfo; CPack's DEB generator packs the same.
include(GNUInstallDirs)

set(ZZ_APP_ID org.zibozabo.clock)
set(ZZ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zibozabo)
# The installed program finds share/zibozabo/ from its own folder.
file(RELATIVE_PATH ZZ_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zibozabo)
set_property(SOURCE runtime/device/Installation.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "ZZ_DATA_FROM_BIN=\"${ZZ_DATA_FROM_BIN}\"")

install(TARGETS zibozabo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The wording is built into the program.
install(DIRECTORY files/ DESTINATION ${ZZ_DATA_DIR}/files PATTERN wording EXCLUDE PATTERN README.md EXCLUDE)

# The asset pack is the one the tests and `make pack` use (build/asset-pack), its videos recorded from this
# build's program: the builder only checks its stamps when it is up to date. A publisher who builds in a real server installs no pack.
if(ZIBOZABO_ASSETS_URL STREQUAL "")
  set(ZZ_PACK ${CMAKE_BINARY_DIR}/asset-pack)
  install(CODE "
    message(STATUS \"Asset pack: ${ZZ_PACK}\")
    execute_process(COMMAND \"${CMAKE_SOURCE_DIR}/tools/build-asset-pack\" --binary \"$<TARGET_FILE:zibozabo>\"
                            \"${ZZ_PACK}\" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"tools/build-asset-pack failed\")
    endif()")
  install(DIRECTORY ${ZZ_PACK}/zibozabo DESTINATION ${ZZ_DATA_DIR}/asset-pack)
endif()

install(FILES desktop/${ZZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${ZZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES files/icons/zibozabo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${ZZ_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
  install(FILES files/icons/zibozabo-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ZZ_APP_ID}.png)
endforeach()

# The .deb depends on the libraries the program links (dpkg-shlibdeps) and on the font packages that
# files/fonts.xml names.
file(READ files/fonts.xml ZZ_FONT_TABLE)
string(REGEX MATCHALL "package=\"[^\"]+\"" ZZ_FONT_PACKAGES "${ZZ_FONT_TABLE}")
list(TRANSFORM ZZ_FONT_PACKAGES REPLACE "package=\"([^\"]+)\"" "\\1")
list(REMOVE_DUPLICATES ZZ_FONT_PACKAGES)
list(JOIN ZZ_FONT_PACKAGES ", " ZZ_FONT_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zibozabo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Zibo & Zabo developers <zibozabo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's app that teaches reading an analogue clock")
# CPack puts the summary above this text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zibo and Zabo walk through a day of six routines; at each one a child
sets, finds or reads the time on an analogue clock in a small game. Speech in ten
languages; the speech and videos come with the package, so it works without a
network.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZZ_FONT_DEPENDS}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zibozabo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
