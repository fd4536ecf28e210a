# Installing (cmake --install build --prefix PREFIX) and the Debian package
# (cpack -G DEB in build/).
#
# The program keeps its bundle beside it as in the build folder, in a folder of
# its own: PREFIX/lib/vrx/ holds bin/vrx, Resources, Data, Templates and the
# user guide, and PREFIX/bin/vrx is a link to lib/vrx/bin/vrx. The program
# finds the bundle from its own path (/proc/self/exe, the link resolved), so an
# installed program needs no VRX_BUNDLE. The desktop entry and the icons go
# where the desktop looks for them, the manual page, the copyright file and
# the changelog where Debian keeps them, under PREFIX/share.
#
# Everything installed is made by the program's own target (vrx), so the
# install works after `scripts/run`, which builds only that.

set(VRX_INSTALL_HOME lib/vrx)
set(VRX_ICON_SIZES 16 22 24 32 48 64 128 256)

# The menu's icon at the theme's sizes, drawn by the generator of the window
# pictures (the 64-pixel one is the windows' own icon, Resources/VRX41).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icons)
foreach(size IN LISTS VRX_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vrx.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_pictures.py --icon ${size} ${icon}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_pictures.py VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icons})
add_dependencies(vrx desktop_icons)

# The manual page (from the program's --help), the copyright file (COPYRIGHT)
# and the changelog (NEWS), made each time the program is linked.
set(VRX_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/package-docs)
add_custom_command(TARGET vrx POST_BUILD
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_package_docs.py $<TARGET_FILE:vrx>
          ${CMAKE_SOURCE_DIR} ${VRX_PACKAGE_DOCS} ${PROJECT_VERSION}
  COMMENT "The manual page, copyright file and changelog" VERBATIM)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/COPYRIGHT ${CMAKE_SOURCE_DIR}/NEWS)
install(FILES ${VRX_PACKAGE_DOCS}/vrx.1.gz DESTINATION share/man/man1)
install(FILES ${VRX_PACKAGE_DOCS}/copyright ${VRX_PACKAGE_DOCS}/changelog.gz DESTINATION share/doc/vrx)

install(TARGETS vrx RUNTIME DESTINATION ${VRX_INSTALL_HOME}/bin)
# The bundle's folders as the checkout has them (not whatever a run left in the
# build's copies), and the glyph-outline libraries the build made.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources ${CMAKE_SOURCE_DIR}/Data ${CMAKE_SOURCE_DIR}/Templates
        DESTINATION ${VRX_INSTALL_HOME})
install(FILES ${VRX_OUTLINE_LIBRARIES} DESTINATION ${VRX_INSTALL_HOME}/Resources)
install(FILES ${CMAKE_BINARY_DIR}/VRX4UserGuide.pdf DESTINATION ${VRX_INSTALL_HOME})
# No "Custom Formats" folder: without one the program has no code types of
# its own, as with an empty one; whoever adds one makes it beside Resources/.
# The link is made here and installed as a link, relative, so the tree works
# wherever it is put (a package's staging folder too).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-link)
file(CREATE_LINK ../${VRX_INSTALL_HOME}/bin/vrx ${CMAKE_BINARY_DIR}/install-link/vrx SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-link/vrx DESTINATION bin)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/vrx.desktop DESTINATION share/applications)

# A tree installed in place (no DESTDIR, which a package's staging has) gets
# the desktop's entry cache brought up to date, so the entry's types are known
# at once; a package leaves it to the triggers of the package that owns the
# cache. `cmake --build build --target uninstall` takes back what the install
# wrote (install_manifest.txt) and brings the cache up to date again.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(VRX_UPDATE_DESKTOP update-desktop-database)
    if(VRX_UPDATE_DESKTOP)
      execute_process(COMMAND ${VRX_UPDATE_DESKTOP} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
  endif()
]])
# What the install wrote, where it wrote it (under its DESTDIR), for the
# uninstall: install_manifest.txt will not do, as cpack's own install into its
# staging folder writes it anew with the package's /usr paths.
install(CODE "set(VRX_UNINSTALL_RECORD \"${CMAKE_BINARY_DIR}/uninstall-record.txt\")")
install(CODE [[
  # VRX_UNINSTALL_RECORD: elsewhere (the install test's, which must not
  # replace the record of the user's own install).
  if(NOT "$ENV{VRX_UNINSTALL_RECORD}" STREQUAL "")
    set(VRX_UNINSTALL_RECORD "$ENV{VRX_UNINSTALL_RECORD}")
  endif()
  if(NOT "$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
    set(record "")
    foreach(f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND record "$ENV{DESTDIR}${f}\n")
    endforeach()
    file(WRITE "${VRX_UNINSTALL_RECORD}" "${record}")
  endif()
]])
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${CMAKE_BINARY_DIR}/uninstall-record.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/VrxUninstall.cmake
  COMMENT "Removing what the install wrote" VERBATIM)

# The Debian package holds the same tree under /usr. Its library dependencies
# are read off the program (dpkg-shlibdeps); what it loads or runs by name is
# named: Qt's TIFF writer, Ghostscript for PDF, the faces of the face map (the
# fonts scripts/setup installs); xdg-open, which only opens the user guide, is
# recommended.
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/setup font_lines REGEX "^ +fonts-")
string(STRIP "${font_lines}" font_lines)
string(REGEX REPLACE " +" ", " font_packages "${font_lines}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vrx)
set(CPACK_PACKAGE_VENDOR VRX)
set(CPACK_PACKAGE_CONTACT "VRX developers <support@vrx-barcode.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "barcode symbols for print and packaging")
set(CPACK_PACKAGE_DESCRIPTION "VRX designs barcode symbols (EAN, UPC, ISBN, Code 128, Code 39, ITF,
QR Code, Data Matrix, GS1 DataBar, postal codes) and writes them as EPS
documents that carry their own settings, and as PDF, JPEG and TIFF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, ghostscript, ${font_packages}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
