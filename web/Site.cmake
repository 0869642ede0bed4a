# The web page: the game as silkloop.js + silkloop.wasm + silkloop.data (the font) next to
# index.html, in build/<preset>/site, ready for any static file server.
set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(silkloop PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}")
set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(silkloop PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_silkloop_web_state
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sMINIFY_HTML=0
  # The text's fonts, at the paths the desktop build finds them.
  "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf")
set(page_files index.html silkloop-page.js)
foreach(f ${page_files})
  configure_file("${CMAKE_SOURCE_DIR}/web/${f}" "${site}/${f}" COPYONLY)
endforeach()

# The heavy survival frame timer (bench/HeavyFrame.cpp) as a page of its own in
# build/<preset>/bench-page, for tools/web/measure.sh; not part of the site.
add_executable(silkloop_heavy_frame "${CMAKE_SOURCE_DIR}/bench/HeavyFrame.cpp")
target_link_libraries(silkloop_heavy_frame PRIVATE silkloop_scenes silkloop_warnings)
set_target_properties(silkloop_heavy_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench-page")
target_link_options(silkloop_heavy_frame PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sMINIFY_HTML=0
  "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf")
configure_file("${CMAKE_SOURCE_DIR}/web/heavy-frame.html" "${CMAKE_BINARY_DIR}/bench-page/index.html" COPYONLY)
