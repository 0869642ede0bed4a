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
