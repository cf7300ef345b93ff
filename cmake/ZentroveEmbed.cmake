# Files of the tree compiled into a program as string constants, so what is served is what
# the tree holds and no copy is kept by hand.
#
#   zentrove_embed_files(TARGET server_core HEADER server/page/page_files.h NAMESPACE server
#                        FUNCTION pageFiles BASE_DIR dir FILES a.js b.css)
#
# generates, in the build tree, a source of TARGET that defines
#   std::span<const EmbeddedFile> NAMESPACE::FUNCTION()
# (EmbeddedFile and the declaration are in HEADER) listing each file by its path under
# BASE_DIR, in the order given. A change of a listed file regenerates the source.
set(ZENTROVE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)

function(zentrove_embed_files)
  cmake_parse_arguments(E "" "TARGET;HEADER;NAMESPACE;FUNCTION;BASE_DIR" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${E_FUNCTION}.cpp)
  set(inputs)
  foreach(file ${E_FILES})
    list(APPEND inputs ${E_BASE_DIR}/${file})
  endforeach()
  # A list would be split into separate arguments on the way to the script.
  string(REPLACE ";" "|" names "${E_FILES}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${E_HEADER} -DNAMESPACE=${E_NAMESPACE}
            -DFUNCTION=${E_FUNCTION} -DBASE_DIR=${E_BASE_DIR} -DNAMES=${names} -P ${ZENTROVE_EMBED_SCRIPT}
    DEPENDS ${inputs} ${ZENTROVE_EMBED_SCRIPT}
    COMMENT "Embedding ${E_FUNCTION}: ${E_FILES}"
    VERBATIM)
  target_sources(${E_TARGET} PRIVATE ${output})
endfunction()
