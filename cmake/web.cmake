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
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/frontends/web/*.cpp src/frontends/picture/*.cpp src/frontends/pad/*.cpp
     src/frontends/touch/*.cpp)
add_library(wren_web STATIC ${CORE_SOURCES} "${FONT_CPP}" ${WEB_SOURCES} src/app/play.cpp src/app/options.cpp
            src/app/given_round.cpp)
target_include_directories(wren_web PUBLIC src)

set(WEB_PRE_JS "${CMAKE_SOURCE_DIR}/src/frontends/web/page.js")
set(WEB_LINK_OPTIONS
    -sENVIRONMENT=web
    -sASYNCIFY
    # Room for everything the game holds on its stack while it waits.
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_wren_web_key,_wren_web_pad,_wren_web_touch,_wren_web_palette,_wren_web_audio_render
    -sEXPORTED_RUNTIME_METHODS=FS
    "--pre-js=${WEB_PRE_JS}")

# The page's icons (its manifest's, the home screen's, the tab's), drawn by the game itself as the
# package's are: the icon tool built for node (which emscripten runs on) writes them as PPM, and
# Python's zlib makes them PNG, since this build has no libpng.
set(PAGE_ICON_SIZES 32 180 192 512)
add_executable(wren-page-icons tools/icons/page_icons.cpp tools/icons/icon_scene.cpp)
target_link_libraries(wren-page-icons PRIVATE wren_web)
# Compiled at once, from the file: node's own fetch cannot read a file's path, which emscripten 3.1.6's
# compiling while it downloads would hand it.
target_link_options(wren-page-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sWASM_ASYNC_COMPILATION=0)
find_program(WREN_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(WREN_PYTHON NAMES python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(PAGE_ICON_DIR "${CMAKE_BINARY_DIR}/page-icons")
set(PAGE_ICONS "")
set(PAGE_ICON_PICTURES "")
foreach(size ${PAGE_ICON_SIZES})
  list(APPEND PAGE_ICONS "${PAGE_ICON_DIR}/icon-${size}.png")
  list(APPEND PAGE_ICON_PICTURES "${PAGE_ICON_DIR}/icon-${size}.ppm")
endforeach()
add_custom_command(
  OUTPUT ${PAGE_ICONS}
  COMMAND "${WREN_NODE}" "$<TARGET_FILE:wren-page-icons>" "${PAGE_ICON_DIR}" ${PAGE_ICON_SIZES}
  COMMAND "${WREN_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/icons/ppm_to_png.py" ${PAGE_ICON_PICTURES}
  DEPENDS wren-page-icons "${CMAKE_SOURCE_DIR}/tools/icons/ppm_to_png.py"
  VERBATIM)

# The page's own files beside the game's script and WebAssembly.
set(WEB_PAGE_SOURCES "${CMAKE_SOURCE_DIR}/src/frontends/web/index.html"
                     "${CMAKE_SOURCE_DIR}/src/frontends/web/manifest.webmanifest")
set(WEB_SERVICE_WORKER "${CMAKE_SOURCE_DIR}/src/frontends/web/service_worker.js")

# web_page(TARGET DIR COURSES [EXCLUDE_FROM_ALL]): the page in DIR, playing the hole files in
# COURSES (and only those: a hall of fame left beside them stays out of the page).
function(web_page target dir courses)
  add_executable(${target}-program src/app/web_main.cpp)
  target_link_libraries(${target}-program PRIVATE wren_web)
  set_target_properties(${target}-program PROPERTIES OUTPUT_NAME wren-golf RUNTIME_OUTPUT_DIRECTORY "${dir}"
                                                     LINK_DEPENDS "${WEB_PRE_JS}")
  set(embedded "")
  foreach(n RANGE 1 36)
    list(APPEND embedded "--embed-file=${courses}/HOLE${n}.DAT@/courses/HOLE${n}.DAT")
  endforeach()
  target_link_options(${target}-program PRIVATE ${WEB_LINK_OPTIONS} ${embedded})
  # What the service worker keeps for playing offline, and a hash of it in its name.
  set(kept index.html wren-golf.js wren-golf.wasm manifest.webmanifest)
  foreach(size ${PAGE_ICON_SIZES})
    list(APPEND kept icon-${size}.png)
  endforeach()
  string(REPLACE ";" "," kept_list "${kept}")
  # Each text file gzipped beside it too, for a server that sends those to browsers that take them
  # (scripts/web serve; nginx's gzip_static...): a third of the bytes to download.
  set(packed index.html wren-golf.js wren-golf.wasm manifest.webmanifest service-worker.js)
  set(outputs "")
  foreach(file ${packed})
    list(APPEND outputs "${dir}/${file}.gz")
  endforeach()
  add_custom_command(
    OUTPUT "${dir}/service-worker.js" ${outputs}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_SOURCES} ${PAGE_ICONS} "${dir}/"
    COMMAND ${CMAKE_COMMAND} "-DPAGE_DIR=${dir}" "-DTEMPLATE=${WEB_SERVICE_WORKER}" "-DFILES=${kept_list}"
            -P "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
    COMMAND gzip -9 -n -k -f ${packed}
    WORKING_DIRECTORY "${dir}"
    DEPENDS ${target}-program ${WEB_PAGE_SOURCES} ${PAGE_ICONS} "${WEB_SERVICE_WORKER}"
            "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
    VERBATIM)
  if("EXCLUDE_FROM_ALL" IN_LIST ARGN)
    set_target_properties(${target}-program PROPERTIES EXCLUDE_FROM_ALL TRUE)
    add_custom_target(${target} DEPENDS "${dir}/service-worker.js")
  else()
    add_custom_target(${target} ALL DEPENDS "${dir}/service-worker.js")
  endif()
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
web_page(wren-golf-fixture "${CMAKE_BINARY_DIR}/fixture-page" "${CMAKE_BINARY_DIR}/fixture-course" EXCLUDE_FROM_ALL)
add_dependencies(wren-golf-fixture-program wren-fixture-course-files)
