# The reference tables computed from published figures: genera_dati reads
# data/sources/ and writes ${CMAKE_BINARY_DIR}/data/tables/*.csv, loaded after
# the committed data/tables/*.csv. Included by the shipped-archive step and by
# the top-level list (for the data tests); only the first inclusion counts.
include_guard(GLOBAL)

set(NERILO_GENERATED_DATA_DIR ${CMAKE_BINARY_DIR}/data/tables)
file(GLOB_RECURSE NERILO_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sources/*.csv)
set(NERILO_GENERATED_DATA_STAMP ${CMAKE_BINARY_DIR}/data/genera_dati.stamp)

add_custom_command(
  OUTPUT ${NERILO_GENERATED_DATA_STAMP}
  COMMAND genera_dati ${CMAKE_SOURCE_DIR}/data/sources ${NERILO_GENERATED_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${NERILO_GENERATED_DATA_STAMP}
  DEPENDS genera_dati ${NERILO_DATA_SOURCES}
  COMMENT "Computing the generated reference tables"
  VERBATIM)
add_custom_target(nerilo_generated_data ALL DEPENDS ${NERILO_GENERATED_DATA_STAMP})
