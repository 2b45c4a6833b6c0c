# Installing Pellicor: the program, its desktop entry, the file type of its
# shows (shared-mime-info) and its icon in the hicolor theme; the Debian
# package built from the same rules by CPack.
#
# This file is also a script: `cmake -DPREFIX=/usr/local -P cmake/Install.cmake`
# removes what an install into PREFIX put there (honouring DESTDIR), from the
# list below, so uninstalling needs neither the build folder nor its manifest.

include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)
set(PELLICOR_ICON_SIZES 16 32 48 64 128 256)

# Every file an install puts under the prefix, relative to it.
set(PELLICOR_INSTALLED_FILES
  bin/pellicor
  ${PELLICOR_LIBRARY_DIR}/libpellicor_media.so
  share/applications/pellicor.desktop
  share/mime/packages/pellicor.xml
  share/icons/hicolor/scalable/apps/pellicor.svg)
foreach(size IN LISTS PELLICOR_ICON_SIZES)
  list(APPEND PELLICOR_INSTALLED_FILES share/icons/hicolor/${size}x${size}/apps/pellicor.png)
endforeach()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED PREFIX OR PREFIX STREQUAL "")
    message(FATAL_ERROR "Uninstall: give the prefix, e.g. cmake -DPREFIX=/usr/local -P ${CMAKE_SCRIPT_MODE_FILE}")
  endif()
  foreach(file IN LISTS PELLICOR_INSTALLED_FILES)
    set(path "$ENV{DESTDIR}${PREFIX}/${file}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(STATUS "Removing: ${path}")
      file(REMOVE "${path}")
    endif()
  endforeach()
  # The program's own library folder goes too, once empty.
  set(library_dir "$ENV{DESTDIR}${PREFIX}/${PELLICOR_LIBRARY_DIR}")
  file(GLOB left "${library_dir}/*")
  if(IS_DIRECTORY "${library_dir}" AND NOT left)
    file(REMOVE_RECURSE "${library_dir}")
  endif()
  return()
endif()

# ----------------------------------------------------------------- the icons
# Rendered at build time from the same SVG the windows show, by a small tool
# that draws with QtSvg, so the theme's PNGs match the program's own picture.
add_executable(pellicor_render_icon ${CMAKE_SOURCE_DIR}/desktop/RenderIcon.cpp)
target_link_libraries(pellicor_render_icon PRIVATE Qt6::Gui Qt6::Svg)

set(icon_source ${CMAKE_SOURCE_DIR}/resources/pellicor.svg)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_pngs)
foreach(size IN LISTS PELLICOR_ICON_SIZES)
  list(APPEND icon_pngs ${icon_dir}/${size}x${size}/apps/pellicor.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND pellicor_render_icon ${icon_source} ${icon_dir} ${PELLICOR_ICON_SIZES}
  DEPENDS pellicor_render_icon ${icon_source}
  COMMENT "Rendering the desktop icons")
add_custom_target(pellicor_icons ALL DEPENDS ${icon_pngs})

# ------------------------------------------------------------- install rules
# Plain bin/ and share/ (not GNUInstallDirs' multiarch paths) so the list above
# stays the one truth about what an install writes.
install(TARGETS pellicor RUNTIME DESTINATION bin)
# The library the program loads for sound and metafiles, where it looks for
# it: beside bin.
install(TARGETS pellicor_media LIBRARY DESTINATION ${PELLICOR_LIBRARY_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/pellicor.desktop DESTINATION share/applications)
# The file manager learns the type once its database is rebuilt: make install
# runs update-mime-database; the package leaves it to the dpkg trigger of
# shared-mime-info on /usr/share/mime/packages (and that of
# desktop-file-utils on /usr/share/applications for the entry's MimeType).
install(FILES ${CMAKE_SOURCE_DIR}/desktop/pellicor-mime.xml DESTINATION share/mime/packages RENAME pellicor.xml)
install(FILES ${icon_source} DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS PELLICOR_ICON_SIZES)
  install(FILES ${icon_dir}/${size}x${size}/apps/pellicor.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${CMAKE_INSTALL_PREFIX} -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Removing Pellicor from ${CMAKE_INSTALL_PREFIX}")

# Installs into a temporary prefix, checks every file and the desktop entry,
# then uninstalls. Skipped in a build folder where only the tests were built.
add_test(NAME install
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh
          ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_LIST_FILE} ${PELLICOR_INSTALLED_FILES})
set_tests_properties(install PROPERTIES SKIP_RETURN_CODE 77)

# ------------------------------------------------------- the Debian package
# `cpack -G DEB` in the build folder: pellicor_<version>_<arch>.deb, installed
# under /usr. The libraries come from dpkg-shlibdeps; the fonts the windows
# and the metafile pictures are drawn with are named here, as nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellicor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "L'équipe Pellicor")
set(PELLICOR_MAINTAINER "L'équipe Pellicor <pellicor@example.org>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${PELLICOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "générateur de diaporamas")
set(CPACK_PACKAGE_DESCRIPTION "Pellicor compose des diaporamas écran par écran : un titre, une image
(BMP, ICO, EMF, WMF, PNG, JPEG, GIF, SVG, WebP ou TIFF), un son WAV facultatif
et une attente en secondes.
Il les projette en plein écran et en boucle, liste les images des écrans,
réécrit les chemins des fichiers et offre un calendrier, une horloge et
une calculatrice.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The image plugins are loaded at run time (WebP, TIFF), so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
