# The web build's libraries: the static libraries that scripts/web/build-libs.sh
# made from Debian's sources into RB_WEB_SYSROOT, under the target names the
# desktop build gets from pkg-config and CMake packages, so the layers link
# the same way on both. Linked by path: emcc's -lSDL2 would switch on its own
# downloaded port instead.
if(NOT RB_WEB_SYSROOT)
  message(FATAL_ERROR "RB_WEB_SYSROOT is not set: build for the web with ./web.sh")
endif()
set(sys ${RB_WEB_SYSROOT})

function(rb_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib ${ARGN})
    if(NOT EXISTS ${sys}/lib/lib${lib}.a)
      message(FATAL_ERROR "${sys}/lib/lib${lib}.a is missing: run ./web.sh to build the web libraries")
    endif()
    list(APPEND files ${sys}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${sys}/include;${sys}/include/SDL2")
endfunction()

rb_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_mixer SDL2_image harfbuzz freetype SDL2)
rb_web_library(PkgConfig::SQLITE3 sqlite3)
rb_web_library(PkgConfig::ICU icuuc icudata)
rb_web_library(PkgConfig::HARFBUZZ harfbuzz)
set_property(TARGET PkgConfig::HARFBUZZ APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${sys}/include/harfbuzz")
rb_web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
rb_web_library(box2d::box2d box2d)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${sys}/include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The toolchain's missing pieces (web/include), tail calls for the routine
# scheduler's symmetric transfer, C++ exceptions.
# Types compare by name, as with the desktop's library: the type_info of a
# pointer to a class that a file knows only by name is private to that file,
# so comparing addresses would fail a std::any holding a SceneObject* made in
# one file and read in another (an event's arguments reaching a listener).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-mtail-call -fexceptions -D_LIBCPP_TYPEINFO_COMPARISON_IMPLEMENTATION=2
                    -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-mtail-call -fexceptions)

# What runs once a scene or once a run, never in a frame (the text parsers,
# the scene loader, the checks and dumps), compiled for size: it keeps the
# page's wasm within its download budget.
set(rb_web_cold
  src/engine/assets/json_arena.cpp src/engine/assets/json_read.cpp src/engine/assets/json_record.cpp
  src/engine/scene/scene_loader.cpp src/engine/scene/content_check.cpp src/engine/scene/field_codec.cpp
  src/engine/app/state_dump.cpp src/engine/app/soak_runner.cpp src/engine/app/play_script.cpp
  src/engine/app/script_runner.cpp src/engine/app/options.cpp src/engine/app/glyph_check.cpp)
list(TRANSFORM rb_web_cold PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${rb_web_cold} PROPERTIES COMPILE_OPTIONS -Oz)
