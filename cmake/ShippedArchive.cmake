# The shipped archive ${CMAKE_BINARY_DIR}/NeriloVizar.db, made at build time
# from the schema and the data files (committed first, then generated), with
# the dates of its data beside it as NeriloVizar.aggiornamento.ini.
include(${CMAKE_SOURCE_DIR}/cmake/GeneratedData.cmake OPTIONAL)

# The key of the shipped archive: the default of the setting strPasswordArchivio.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/db/Archivio.h NERILO_RIGA_CHIAVE
     REGEX "strPasswordArchivioPredefinita = QStringLiteral")
string(REGEX REPLACE ".*QStringLiteral\\(\"([^\"]*)\"\\).*" "\\1" NERILO_CHIAVE_ARCHIVIO "${NERILO_RIGA_CHIAVE}")
# A new key there configures again, so the archive is made under it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/db/Archivio.h)

set(NERILO_DATE_AGGIORNAMENTO -)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/Aggiornamento.ini)
  set(NERILO_DATE_AGGIORNAMENTO ${CMAKE_SOURCE_DIR}/data/Aggiornamento.ini)
endif()

# The tool itself skips the work when the archive is newer than every input,
# so the step can run at every build and still see generated files change.
add_custom_target(nerilo_archivio_distribuito ALL
  COMMAND crea_archivio ${CMAKE_BINARY_DIR}/NeriloVizar.db ${NERILO_CHIAVE_ARCHIVIO}
          ${NERILO_DATE_AGGIORNAMENTO}
          ${CMAKE_SOURCE_DIR}/data/tables ${CMAKE_BINARY_DIR}/data/tables
  BYPRODUCTS ${CMAKE_BINARY_DIR}/NeriloVizar.db ${CMAKE_BINARY_DIR}/NeriloVizar.aggiornamento.ini
  COMMENT "Archivio distribuito NeriloVizar.db"
  VERBATIM)
add_dependencies(nerilo_archivio_distribuito crea_archivio)
if(TARGET nerilo_generated_data)
  add_dependencies(nerilo_archivio_distribuito nerilo_generated_data)
endif()
