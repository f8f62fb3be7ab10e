# Installing ZIFRA (cmake --install) and packaging it as a Debian package (cpack -G DEB).
# The program finds its manual in share/zifra beside its own bin directory, so the tree may be
# installed under any prefix and moved afterwards.
include(GNUInstallDirs)

# A build run from its tree finds the manual in the source tree; a packaged program has only its
# share/zifra, and a build path compiled in would make the package differ from build to build.
option(ZIFRA_SOURCE_TREE_DATA "Let a program that is not installed use the source tree's data" ON)
if(ZIFRA_SOURCE_TREE_DATA)
  target_compile_definitions(zifra_platform_host PRIVATE ZIFRA_DATA_FALLBACK="${CMAKE_SOURCE_DIR}")
else()
  target_compile_definitions(zifra_platform_host PRIVATE ZIFRA_DATA_FALLBACK="")
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Man pages and the changelog go out compressed, as Debian ships them; -n keeps the output the
# same from build to build.
function(zifra_gzip source output)
  get_filename_component(directory ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
                     COMMAND gzip -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

set(zifra_compressed ${CMAKE_BINARY_DIR}/compressed)
zifra_gzip(${CMAKE_SOURCE_DIR}/man/zifra.1 ${zifra_compressed}/man/zifra.1.gz)
zifra_gzip(${CMAKE_SOURCE_DIR}/man/de/zifra.1 ${zifra_compressed}/man/de/zifra.1.gz)
zifra_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${zifra_compressed}/changelog.gz)
add_custom_target(zifra_compressed ALL DEPENDS ${zifra_compressed}/man/zifra.1.gz
                  ${zifra_compressed}/man/de/zifra.1.gz ${zifra_compressed}/changelog.gz)

# The menu entry, its icon and the AppStream metainfo. The id is a reverse domain name that claims
# no real domain (example.org is reserved, like the package's placeholder Maintainer) until the
# project has a home of its own.
set(ZIFRA_APPSTREAM_ID org.example.zifra)
set(ZIFRA_PICTURES_URL "" CACHE STRING
    "Where docs/ is on the web, for the AppStream screenshots; empty leaves them out")
set(zifra_metainfo_template ${CMAKE_SOURCE_DIR}/packaging/zifra.metainfo.xml.in)
set(zifra_metainfo ${CMAKE_BINARY_DIR}/${ZIFRA_APPSTREAM_ID}.metainfo.xml)
add_custom_command(OUTPUT ${zifra_metainfo}
                   COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${zifra_metainfo_template}
                           -DOUTPUT=${zifra_metainfo} -DID=${ZIFRA_APPSTREAM_ID}
                           -DVERSION=${PROJECT_VERSION} -DPICTURES_URL=${ZIFRA_PICTURES_URL}
                           -P ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
                   DEPENDS ${zifra_metainfo_template} ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
                   VERBATIM)
add_custom_target(zifra_metainfo ALL DEPENDS ${zifra_metainfo})

install(TARGETS zifra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The printout module, private to the program, which finds it in lib/zifra beside its bin.
install(TARGETS zifra_printout LIBRARY DESTINATION lib/zifra)
install(FILES ${CMAKE_SOURCE_DIR}/HANDBUCH.TXT ${CMAKE_SOURCE_DIR}/MANUAL.TXT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zifra)
foreach(code IN LISTS ZIFRA_PO_LANGUAGES)
  zifra_catalogue_path(catalogue ${code})
  install(FILES ${catalogue} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${code}/LC_MESSAGES)
endforeach()
install(FILES ${zifra_compressed}/man/zifra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zifra_compressed}/man/de/zifra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${zifra_compressed}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zifra.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zifra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${zifra_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The README's pictures and the map it links, so that its links hold in the installed tree too.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.svg" PATTERN "DEVELOPING.md")

# Removes exactly the files the last install wrote, by its manifest.
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
                          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
                  VERBATIM)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zifra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZIFRA")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference and utility tool for PC programmers")
set(CPACK_PACKAGE_DESCRIPTION
    "ZIFRA is a full-screen, keyboard-driven text-mode program with German texts:\n"
    "character tables of code page 437, a keyboard scan-code viewer, a converter\n"
    "between bases 2 to 16, a pocket calculator, explorers of the PC text colours,\n"
    "system information, printed tables and a manual viewer, on an 80x25 terminal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ZIFRA_MAINTAINER "ZIFRA developers <zifra@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZIFRA_MAINTAINER}")
set(CPACK_PACKAGE_CONTACT "${ZIFRA_MAINTAINER}")
set(CPACK_ZIFRA_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_extras.cmake)
include(CPack)
