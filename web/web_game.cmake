# The game for the web, two ways from the same objects:
#   riddlebox.html (+ .js, .wasm, .data)  the page: content preloaded into
#       /content, progress on IndexedDB under /data, one frame per animation frame
#   node/riddlebox.js                     for node: the real file system, headless
#       runs of the play scripts, the same options as the desktop binary
# The content to pack is staged by web.sh into RB_WEB_PACK (content, fonts,
# ICU data); it touches RB_WEB_PACK/.stamp when that changed.
set_target_properties(riddlebox PROPERTIES COMPILE_DEFINITIONS RIDDLEBOX_CONTENT_DIR="/content")
set(web ${CMAKE_SOURCE_DIR}/web)
set(common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    "SHELL:--pre-js ${web}/pre.js")

set_target_properties(riddlebox PROPERTIES SUFFIX ".html" LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${RB_WEB_PACK}/.stamp")
# The page's wasm is downloaded: the link's last optimization passes go for
# size (about a twentieth of it gzipped; the objects stay compiled for speed).
target_link_options(riddlebox PRIVATE ${common_link} -Os
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"UTF8ToString\",\"ccall\"]"
  "SHELL:--shell-file ${web}/shell.html" "SHELL:--preload-file ${RB_WEB_PACK}/content@/content")

add_executable(riddlebox-node src/main.cpp)
target_compile_options(riddlebox-node PRIVATE ${RB_WARNINGS})
target_link_libraries(riddlebox-node PRIVATE rb_game rb_app_sdl)
target_compile_definitions(riddlebox-node PRIVATE RIDDLEBOX_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
set_target_properties(riddlebox-node PROPERTIES OUTPUT_NAME riddlebox RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
                                                LINK_DEPENDS "${web}/pre.js")
target_link_options(riddlebox-node PRIVATE ${common_link} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
