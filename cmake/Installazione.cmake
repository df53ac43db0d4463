# The program installed as a desktop program (cmake --install, the Debian
# package): the executable in bin/, its helper in libexec/nerilo/ and its own
# read-only files in share/nerilo/ (where it looks for them from its own
# place, next to bin/), the menu entry, the icon in the sizes of the icon
# theme, the AppStream description, the manual page, the copyright file and
# the changelog, each in its XDG or Debian place.
include(GNUInstallDirs)

# The application's identifier: the names of the menu entry, the icon and
# the AppStream file (kept as in src/app/Avvio.cpp, setDesktopFileName).
set(NERILO_ID it.nerilo.danno)
# The program's folder under share/: NomeCartellaProgramma in src/platform/Percorsi.h.
set(NERILO_CARTELLA_PROGRAMMA nerilo)
set(NERILO_DESKTOP ${CMAKE_SOURCE_DIR}/desktop)

# The icon is drawn as SVG; its PNG sizes are rendered at build time, and
# the program takes them as its window icon too.
find_program(NERILO_RSVG_CONVERT rsvg-convert)
if(NOT NERILO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found (Debian package librsvg2-bin): run scripts/setup.sh")
endif()
set(NERILO_LATI_ICONA 16 22 24 32 48 64 128 256)
set(NERILO_ICONA_SVG ${NERILO_DESKTOP}/${NERILO_ID}.svg)
set(NERILO_RISORSE_ICONA "<RCC>\n  <qresource prefix=\"/icona\">\n")
foreach(lato ${NERILO_LATI_ICONA})
  set(cartella ${CMAKE_BINARY_DIR}/icone/${lato}x${lato})
  set(png ${cartella}/${NERILO_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cartella}
    COMMAND ${NERILO_RSVG_CONVERT} --width=${lato} --height=${lato} --output=${png} ${NERILO_ICONA_SVG}
    DEPENDS ${NERILO_ICONA_SVG}
    COMMENT "Icona ${lato}x${lato}"
    VERBATIM)
  string(APPEND NERILO_RISORSE_ICONA "    <file alias=\"${lato}.png\">${lato}x${lato}/${NERILO_ID}.png</file>\n")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lato}x${lato}/apps)
endforeach()
string(APPEND NERILO_RISORSE_ICONA "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/icone/icona.qrc CONTENT "${NERILO_RISORSE_ICONA}")
qt_add_resources(NERILO_RISORSA_ICONA ${CMAKE_BINARY_DIR}/icone/icona.qrc)
set_source_files_properties(${NERILO_RISORSA_ICONA} PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
target_sources(nerilo_oggetti PRIVATE ${NERILO_RISORSA_ICONA})
install(FILES ${NERILO_ICONA_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The executables: the program in bin/; the helpers it starts (the reader of
# the Windows edition's Jet files, the check of the encrypted copies), which
# are no commands of the user's, in libexec/nerilo/, where the program looks
# for them from its own place (src/platform/SorgenteJet.cpp,
# src/db/VerificaCopia.cpp; in the build folder they are beside it).
set(NERILO_CARTELLA_AUSILIARI libexec/${NERILO_CARTELLA_PROGRAMMA})
install(TARGETS nerilo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(NERILO_PROGRAMMI ${CMAKE_INSTALL_BINDIR}/nerilo)
if(TARGET nerilo-lettore-jet)
  install(TARGETS nerilo-lettore-jet RUNTIME DESTINATION ${NERILO_CARTELLA_AUSILIARI})
  list(APPEND NERILO_PROGRAMMI ${NERILO_CARTELLA_AUSILIARI}/nerilo-lettore-jet)
endif()
install(TARGETS nerilo-verifica-copia RUNTIME DESTINATION ${NERILO_CARTELLA_AUSILIARI})
list(APPEND NERILO_PROGRAMMI ${NERILO_CARTELLA_AUSILIARI}/nerilo-verifica-copia)

# The program's own files: the shipped archive and the dates of its data.
install(FILES ${CMAKE_BINARY_DIR}/NeriloVizar.db ${CMAKE_BINARY_DIR}/NeriloVizar.aggiornamento.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${NERILO_CARTELLA_PROGRAMMA})

# The menu entry names the program by its full installed path, made when it
# is installed (cmake --install --prefix chooses the prefix then): a prefix
# such as ~/.local is not always on the desktop's search path.
install(CODE "
  set(NERILO_ESEGUIBILE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/nerilo\")
  string(RANDOM LENGTH 12 nerilo_provvisoria)
  set(nerilo_voce \"${CMAKE_BINARY_DIR}/installazione/\${nerilo_provvisoria}/${NERILO_ID}.desktop\")
  configure_file(\"${NERILO_DESKTOP}/${NERILO_ID}.desktop.in\" \"\${nerilo_voce}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES \"\${nerilo_voce}\")
  file(REMOVE_RECURSE \"${CMAKE_BINARY_DIR}/installazione/\${nerilo_provvisoria}\")
")
install(FILES ${NERILO_DESKTOP}/${NERILO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, the copyright file (the program's terms and those of the
# shipped archive's data, from data/README.md) and the changelog, whose
# first entry must be this version's. The compressed files carry no name and
# no date (gzip -9n), so that a package made twice is the same.
set(NERILO_PACCHETTO nerilo)
set(NERILO_CARTELLA_PACCHETTO ${CMAKE_BINARY_DIR}/pacchetto)
file(MAKE_DIRECTORY ${NERILO_CARTELLA_PACCHETTO})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${NERILO_DESKTOP}/changelog ${NERILO_DESKTOP}/nerilo.1.in)
file(STRINGS ${NERILO_DESKTOP}/changelog nerilo_prima_voce LIMIT_COUNT 1)
string(REPLACE "." "\\." nerilo_versione_regex "${PROJECT_VERSION}")
if(NOT nerilo_prima_voce MATCHES "^${NERILO_PACCHETTO} \\(${nerilo_versione_regex}\\) ")
  message(FATAL_ERROR "desktop/changelog: its first entry is not of version ${PROJECT_VERSION}: add one")
endif()
configure_file(${NERILO_DESKTOP}/nerilo.1.in ${NERILO_CARTELLA_PACCHETTO}/nerilo.1 @ONLY)
find_program(NERILO_GZIP gzip REQUIRED)
foreach(nerilo_doc changelog nerilo.1)
  if(nerilo_doc STREQUAL "changelog")
    set(nerilo_origine ${NERILO_DESKTOP}/changelog)
  else()
    set(nerilo_origine ${NERILO_CARTELLA_PACCHETTO}/${nerilo_doc})
  endif()
  execute_process(COMMAND ${NERILO_GZIP} -9 -n -c ${nerilo_origine}
                  OUTPUT_FILE ${NERILO_CARTELLA_PACCHETTO}/${nerilo_doc}.gz RESULT_VARIABLE nerilo_esito)
  if(NOT nerilo_esito EQUAL 0)
    message(FATAL_ERROR "gzip of ${nerilo_origine} failed")
  endif()
endforeach()
install(FILES ${NERILO_CARTELLA_PACCHETTO}/nerilo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${NERILO_DESKTOP}/copyright ${NERILO_CARTELLA_PACCHETTO}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${NERILO_PACCHETTO})

# The Debian package (cpack -G DEB in the build folder, or scripts/package.sh):
# its dependencies are the packages of the libraries the program links
# (dpkg-shlibdeps), the fonts its pages are measured with, the desktop's
# default font its windows are laid out with (with Liberation fonts alone,
# fontconfig gives the fixed-width one for "sans-serif"), the icon theme
# whose index lets the menus find the icon, and Qt's Italian translations,
# which the program loads from the system's Qt folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${NERILO_PACCHETTO})
set(CPACK_PACKAGE_VENDOR "Nerilo")
set(CPACK_PACKAGE_CONTACT "Nerilo <assistenza@nerilo.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calcolo della liquidazione del danno alla persona")
# The first line of the description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Per avvocati, assicuratori e giudici: calcola il risarcimento dovuto per il
danno alla persona secondo la giurisprudenza italiana (danno biologico,
morale e da morte, perdita di reddito, spese, acconti, rivalutazione ISTAT e
interessi legali), tiene le pratiche in un archivio cifrato e ne stampa il
prospetto motivato.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, hicolor-icon-theme, qt6-translations-l10n")
# Documents are opened with the desktop's application for them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The test of the installation installs and packs with the tools of this build.
if(TARGET app_tst_installazione)
  string(JOIN " " NERILO_ELENCO_PROGRAMMI ${NERILO_PROGRAMMI})
  target_compile_definitions(app_tst_installazione PRIVATE
    NERILO_CMAKE="${CMAKE_COMMAND}" NERILO_CPACK="${CMAKE_CPACK_COMMAND}" NERILO_ID="${NERILO_ID}"
    NERILO_PROGRAMMI="${NERILO_ELENCO_PROGRAMMI}")
endif()
