# The game as a web page, built with emscripten (emcmake cmake ... by scripts/web): the console
# model and the game as for every frontend, the web frontend, and the page's own files. No SDL, no
# libpng and no network: emscripten's HTML5, Web Audio and file systems only.

# The font glyphs and the fixture course come from small programs run on the build machine; the
# fonts from Debian's console-setup-linux, as for the native build.
include(cmake/fonts.cmake)
find_program(WREN_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(HOST_DIR "${CMAKE_BINARY_DIR}/host")
add_custom_command(
  OUTPUT "${HOST_DIR}/wren-fontgen"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HOST_DIR}"
  COMMAND "${WREN_HOST_CXX}" -std=c++20 -O1 -o "${HOST_DIR}/wren-fontgen" "${CMAKE_SOURCE_DIR}/tools/fontgen/fontgen.cpp"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/fontgen/fontgen.cpp"
  VERBATIM)
wren_font_data("${HOST_DIR}/wren-fontgen")

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/state/*.cpp src/shell/*.cpp src/course/*.cpp src/play/*.cpp src/scoring/*.cpp
  src/sharing/*.cpp src/host/*.cpp src/frontends/headless/*.cpp)
# The pictures a run can leave behind need libpng; a page has nowhere to leave them.
list(FILTER CORE_SOURCES EXCLUDE REGEX "src/host/(dumps|zlib_compression)\\.cpp$")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/frontends/web/*.cpp src/frontends/picture/*.cpp src/frontends/pad/*.cpp)
add_library(wren_web STATIC ${CORE_SOURCES} "${FONT_CPP}" ${WEB_SOURCES} src/app/play.cpp src/app/options.cpp
            src/app/given_round.cpp)
target_include_directories(wren_web PUBLIC src)

set(WEB_PAGE_FILES "${CMAKE_SOURCE_DIR}/src/frontends/web/index.html")
set(WEB_PRE_JS "${CMAKE_SOURCE_DIR}/src/frontends/web/page.js")
set(WEB_LINK_OPTIONS
    -sENVIRONMENT=web
    -sASYNCIFY
    # Room for everything the game holds on its stack while it waits.
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_wren_web_key,_wren_web_pad,_wren_web_palette,_wren_web_audio_render
    -sEXPORTED_RUNTIME_METHODS=FS
    "--pre-js=${WEB_PRE_JS}")

# web_page(TARGET DIR COURSES): the page in DIR, playing the hole files in COURSES (and only
# those: a hall of fame left beside them stays out of the page).
function(web_page target dir courses)
  add_executable(${target} src/app/web_main.cpp)
  target_link_libraries(${target} PRIVATE wren_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME wren-golf RUNTIME_OUTPUT_DIRECTORY "${dir}"
                                             LINK_DEPENDS "${WEB_PRE_JS}")
  set(embedded "")
  foreach(n RANGE 1 36)
    list(APPEND embedded "--embed-file=${courses}/HOLE${n}.DAT@/courses/HOLE${n}.DAT")
  endforeach()
  target_link_options(${target} PRIVATE ${WEB_LINK_OPTIONS} ${embedded})
  # Each file gzipped beside it too, for a server that sends those to browsers that take them
  # (scripts/web serve; nginx's gzip_static...): a third of the bytes to download.
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} "${dir}/"
                     COMMAND gzip -9 -n -k -f "${dir}/index.html" "${dir}/wren-golf.js" "${dir}/wren-golf.wasm"
                     VERBATIM)
endfunction()

web_page(wren-golf "${CMAKE_BINARY_DIR}/page" "${CMAKE_SOURCE_DIR}/courses")

# The tests' page: the fixture course, where a stroke of 1 holes every ball (built on request).
add_custom_command(
  OUTPUT "${HOST_DIR}/wren-fixture-course"
  COMMAND "${WREN_HOST_CXX}" -std=c++20 -O1 -I "${CMAKE_SOURCE_DIR}/tests" -o "${HOST_DIR}/wren-fixture-course"
          "${CMAKE_SOURCE_DIR}/tools/fixture_course/main.cpp" "${CMAKE_SOURCE_DIR}/tests/support/fixture_course.cpp"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/fixture_course/main.cpp" "${CMAKE_SOURCE_DIR}/tests/support/fixture_course.cpp"
  VERBATIM)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/fixture-course/HOLE36.DAT"
  COMMAND "${HOST_DIR}/wren-fixture-course" "${CMAKE_BINARY_DIR}/fixture-course"
  DEPENDS "${HOST_DIR}/wren-fixture-course"
  VERBATIM)
add_custom_target(wren-fixture-course-files DEPENDS "${CMAKE_BINARY_DIR}/fixture-course/HOLE36.DAT")
web_page(wren-golf-fixture "${CMAKE_BINARY_DIR}/fixture-page" "${CMAKE_BINARY_DIR}/fixture-course")
add_dependencies(wren-golf-fixture wren-fixture-course-files)
set_target_properties(wren-golf-fixture PROPERTIES EXCLUDE_FROM_ALL TRUE)
