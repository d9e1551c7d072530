# What a Debian system expects beside the programs (manual pages, the copyright file, the
# changelog) and the .deb itself, made by CPack: `./dev package`, or `cpack -G DEB` in a build
# configured with -DCMAKE_INSTALL_PREFIX=/usr.

set(MENU_PACKAGE_MAINTAINER "Menu editor developers <menu-editor@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

# Manual pages, English and Russian, and the changelog, compressed as Debian wants them.
set(package_files)
foreach(page IN ITEMS menu-editor.1 menu-tool.1 ru/menu-editor.1 ru/menu-tool.1)
  set(page_gz ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${page_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man/ru
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/man/${page} -DOUT=${page_gz}
            -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page} ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake)
  list(APPEND package_files ${page_gz})
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/menu-editor.1.gz ${CMAKE_CURRENT_BINARY_DIR}/man/menu-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/ru/menu-editor.1.gz ${CMAKE_CURRENT_BINARY_DIR}/man/ru/menu-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# The package is native (no upstream apart from us), so its changelog is changelog.gz, and its top
# entry carries the version of project().
configure_file(data/changelog.in package/changelog @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_BINARY_DIR}/package/changelog -DOUT=${changelog_gz}
          -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/package/changelog ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake)
list(APPEND package_files ${changelog_gz})
add_custom_target(package_files ALL DEPENDS ${package_files})

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/menu-editor)
install(FILES data/copyright ${changelog_gz} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME menu-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MENU_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu editor for a school canteen")
set(CPACK_PACKAGE_DESCRIPTION
    "«Редактор меню» keeps the menu of a school canteen: products with their prices
and mark-ups for every kind of menu, dishes with their norms per portion,
energy value and recipe numbers, and the menu of each day. From the dishes
chosen for a day it computes the products needed and their cost and makes
the day's documents: the requisition-invoice (form M-11), menu-requisitions,
the menu of the day, calculation cards (form OP-1) and the daily-menu
spreadsheet for the school's website. Its texts are in Russian.

menu-tool does the same from the command line and from cron jobs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# And what no library names: Chromium's own process behind the document view, the translations
# of Qt's dialogs (the calendar, the folder chooser, the print preview) and a font with Cyrillic
# letters for the documents.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, qt6-translations-l10n, fonts-dejavu-core | fonts-liberation2 | fonts-noto-core")

include(CPack)
