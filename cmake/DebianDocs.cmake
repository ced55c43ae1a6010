# What Debian asks of a package's documents: manual pages and the changelog compressed with
# gzip -9n (the highest level, no name or time in the header), and a machine-readable copyright
# file with the full text of each licence.

# A licence's text from where `start` stands in the file, as a field of the copyright file: each
# line indented by a space, an empty line written as " .".
function(vlor_licence_field file start result)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(FIND "${text}" "${start}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} holds no \"${start}\"")
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(STRIP "${text}" text)
  string(REPLACE "\n" "\n " text " ${text}")
  # Twice, as one pass leaves every other line of a run of empty ones.
  foreach(pass 1 2)
    string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

vlor_licence_field(${PROJECT_SOURCE_DIR}/LICENSE "Permission is hereby granted" mit)
vlor_licence_field(${PROJECT_SOURCE_DIR}/resources/fonts/LICENSE "SIL OPEN FONT LICENSE" ofl)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright.in
               ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${VLOR_DOCDIR})

find_program(VLOR_GZIP gzip REQUIRED)
set(compressed)
foreach(source ${CMAKE_CURRENT_BINARY_DIR}/man/vlor.6 ${CMAKE_CURRENT_BINARY_DIR}/man/vlor-roll.6
               ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
  cmake_path(GET source FILENAME name)
  add_custom_command(OUTPUT ${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${name}
                     COMMAND ${VLOR_GZIP} -9nf ${name}
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(vlor_debian_docs ALL DEPENDS ${compressed})
list(FILTER compressed INCLUDE REGEX "\\.6\\.gz$")
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${VLOR_DOCDIR})
