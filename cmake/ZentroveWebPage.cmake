# The game as a web page: zentrove-web compiles to zentrove.js, zentrove.wasm and zentrove.data
# (the packaged assets of a desktop build, ZENTROVE_WEB_ASSETS), and the page's package, in
# ${CMAKE_BINARY_DIR}/play, names them by their contents beside the page, the web app
# manifest, the icons and the service worker. zentrove-rankings serves that folder at /play/.
set(ZENTROVE_WEB_ASSETS "" CACHE PATH "The assets folder of a desktop build, packed into the web page")
if(NOT EXISTS "${ZENTROVE_WEB_ASSETS}/screens.json")
  message(FATAL_ERROR "ZENTROVE_WEB_ASSETS must name a built assets folder (got '${ZENTROVE_WEB_ASSETS}')")
endif()
set(web_page_dir ${CMAKE_SOURCE_DIR}/platform/backend/web)
set(web_pre_js ${web_page_dir}/pre.js)

add_executable(zentrove-web web_main.cpp)
set_target_properties(zentrove-web PROPERTIES OUTPUT_NAME zentrove SUFFIX .js)
target_link_libraries(zentrove-web PRIVATE zentrove_app)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${ZENTROVE_WEB_ASSETS}/*)
list(FILTER web_assets EXCLUDE REGEX "/(CMakeFiles|cmake_install\\.cmake|CTestTestfile\\.cmake)")
set_property(TARGET zentrove-web APPEND PROPERTY LINK_DEPENDS ${web_pre_js} ${web_assets})
target_link_options(zentrove-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page_dir}/runtime_functions.json
  -lidbfs.js --pre-js ${web_pre_js} "SHELL:--preload-file ${ZENTROVE_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${ZENTROVE_WEB_ASSETS}/CMakeFiles" "SHELL:--exclude-file *.cmake")

find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB web_page_files CONFIGURE_DEPENDS ${web_page_dir}/*)
add_custom_command(TARGET zentrove-web POST_BUILD
  COMMAND Python3::Interpreter ${web_page_dir}/package.py --built $<TARGET_FILE_DIR:zentrove-web>
          --page ${web_page_dir} --out ${CMAKE_BINARY_DIR}/play
  COMMENT "Packing the web page"
  VERBATIM)
