# The game as a web page: the folders of src/ as libraries in the same layers, with the browser's backend
# (src/web) instead of the desktop's window, and every src/FOLDER/web/NAME.cpp standing in for its desktop
# namesake src/FOLDER/NAME.cpp. The C libraries come from tools/web-deps.sh (SIXFOLD_WEB_DEPS is the folder it
# prints); the site lands in site/ of the build folder: a page, a script, the wasm and the data it preloads.
set(SIXFOLD_WEB_DEPS "" CACHE PATH "The prefix tools/web-deps.sh printed")
if(NOT EXISTS "${SIXFOLD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "SIXFOLD_WEB_DEPS must name the folder tools/web-deps.sh printed")
endif()
set(deps "${SIXFOLD_WEB_DEPS}")
set(site "${CMAKE_BINARY_DIR}/site")

# Exceptions as WebAssembly's own (the game catches parse errors); the same at compile and link time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The shims first, so that their #include_next reaches libc++; the Debian headers through a folder of links.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/web/compat ${deps}/hdr ${deps}/include ${deps}/include/SDL2
                    ${deps}/include/freetype2)
add_compile_definitions(GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
                        SPDLOG_HEADER_ONLY)

configure_file(src/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)

# Desktop files the page does without: the window (src/web has the page's backend) and its X11 sub-buffer copy.
set(desktop_only DesktopBackend.cpp GlxSubBufferCopy.cpp)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/src/layers.txt layer_lines REGEX "^[a-z]+:")
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE ":.*" "" folder "${line}")
  string(REGEX REPLACE "^[a-z]+:" "" below "${line}")
  string(STRIP "${below}" below)
  separate_arguments(below)
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB twins CONFIGURE_DEPENDS ${dir}/web/*.cpp)
  if(NOT folder STREQUAL "web")
    foreach(twin IN LISTS twins)
      get_filename_component(name ${twin} NAME)
      list(REMOVE_ITEM sources ${dir}/${name})
    endforeach()
    list(APPEND sources ${twins})
  endif()
  if(folder STREQUAL "desktop")
    foreach(name IN LISTS desktop_only)
      list(REMOVE_ITEM sources ${dir}/${name})
    endforeach()
  endif()
  add_library(sixfold_${folder} STATIC ${sources})
  target_include_directories(sixfold_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  foreach(lower IN LISTS below)
    target_link_libraries(sixfold_${folder} PUBLIC sixfold_${lower})
  endforeach()
endforeach()

# Full paths, never -lSDL2 and the like: emcc would take those for its own ports.
target_link_libraries(sixfold_platform PUBLIC ${deps}/lib/libcrypto.a ${deps}/lib/libsqlite3.a)
target_link_libraries(sixfold_desktop PUBLIC ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2_ttf.a
                      ${deps}/lib/libfreetype.a ${deps}/lib/libSDL2.a)

# The fonts of the desktop's fontconfig match, shipped with the page, and their licence beside them.
set(fonts /usr/share/fonts/truetype/nanum)
file(MAKE_DIRECTORY ${site})
configure_file(/usr/share/doc/fonts-nanum/copyright ${site}/fonts-nanum-copyright.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${SIXFOLD_APP_ID}.svg ${site}/icon.svg COPYONLY)
foreach(page index.html sixfold-page.js manifest.webmanifest service-worker.js)
  configure_file(${CMAKE_SOURCE_DIR}/src/web/site/${page} ${site}/${page} COPYONLY)
endforeach()

add_executable(sixfold src/WebMain.cpp)
target_link_libraries(sixfold PRIVATE sixfold_web sixfold_headless sixfold_scene)
set_target_properties(sixfold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
set(preload
    "${CMAKE_SOURCE_DIR}/settings/default.json@/share/sixfold/default.json"
    "${fonts}/NanumSquareRoundR.ttf@/fonts/NanumSquareRoundR.ttf"
    "${fonts}/NanumSquareB.ttf@/fonts/NanumSquareB.ttf")
set(link_flags -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
    -sFETCH=1 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_sixfold_run_script','_sixfold_back','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
    # What the SDL port of emscripten would add; read from a file, since its names begin with "$".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/web/library-funcs.json")
list(APPEND link_flags "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/rename-fix.js")
foreach(file IN LISTS preload)
  list(APPEND link_flags "SHELL:--preload-file ${file}")
endforeach()
target_link_options(sixfold PRIVATE ${link_flags})
set_property(TARGET sixfold APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/settings/default.json
             ${CMAKE_SOURCE_DIR}/src/web/rename-fix.js ${CMAKE_SOURCE_DIR}/src/web/library-funcs.json)
