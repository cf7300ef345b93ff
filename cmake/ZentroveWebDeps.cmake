# The browser build's dependencies: the libraries scripts/web-deps built for the web from
# Debian's sources (ZENTROVE_WEB_DEPS names its cache folder), under the same target names the
# desktop build finds, and Debian's header-only libraries as they are.
set(ZENTROVE_WEB_DEPS "" CACHE PATH "The folder scripts/web-deps built the browser libraries into")
if(NOT EXISTS "${ZENTROVE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ZENTROVE_WEB_DEPS must name a folder scripts/web-deps has built (got '${ZENTROVE_WEB_DEPS}')")
endif()
set(web_lib ${ZENTROVE_WEB_DEPS}/lib)
set(web_include ${ZENTROVE_WEB_DEPS}/include)

function(zentrove_web_library name file)
  if(NOT EXISTS ${web_lib}/${file})
    message(FATAL_ERROR "${web_lib}/${file} is missing: run scripts/web-deps again")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${web_lib}/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARGN}")
endfunction()

zentrove_web_library(zentrove_web_z libz.a)
zentrove_web_library(PNG::PNG libpng16.a)
target_link_libraries(PNG::PNG INTERFACE zentrove_web_z)
zentrove_web_library(SQLite::SQLite3 libsqlite3.a)
zentrove_web_library(SQLiteCpp libSQLiteCpp.a)
target_link_libraries(SQLiteCpp INTERFACE SQLite::SQLite3)
zentrove_web_library(zentrove_web_freetype libfreetype.a ${web_include}/freetype2)
target_link_libraries(zentrove_web_freetype INTERFACE zentrove_web_z)
zentrove_web_library(zentrove_web_sdl2 libSDL2.a ${web_include}/SDL2)
zentrove_web_library(zentrove_web_sdl2_ttf libSDL2_ttf.a ${web_include}/SDL2)
target_link_libraries(zentrove_web_sdl2_ttf INTERFACE zentrove_web_freetype zentrove_web_sdl2)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE zentrove_web_sdl2_ttf zentrove_web_sdl2)

# Header-only libraries from Debian's packages, each seen through a folder of its own so the
# compiler's search path takes in no other header of the desktop system.
set(web_headers ${CMAKE_BINARY_DIR}/web_headers)
foreach(folder nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_headers})
# One thread: everything runs on the browser's frame loop.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
