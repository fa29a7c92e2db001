# The console fonts come from Debian's console-setup-linux; their glyphs are baked into the
# program at build time so that every frontend and every PNG dump draws the same characters. The
# FullGreek fonts draw the double and mixed box lines of the score card as they are; the Uni2 fonts
# add the few Latin letters those lack.
set(WREN_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Where the VGA console fonts live")
set(WREN_FONTS FullGreek-VGA8 Uni2-VGA8 FullGreek-VGA16 Uni2-VGA16)
set(FONT_CPP "${CMAKE_BINARY_DIR}/generated/font_data.cpp")

# wren_font_data(FONTGEN [DEPENDS...]): FONT_CPP made by the font generator FONTGEN (a target of
# this build, or a program built for the build machine).
function(wren_font_data fontgen)
  set(files)
  set(commands)
  set(sources)
  foreach(font ${WREN_FONTS})
    set(source "${WREN_FONT_DIR}/${font}.psf.gz")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "Font ${source} is missing: install console-setup-linux")
    endif()
    list(APPEND sources "${source}")
    list(APPEND files "${CMAKE_BINARY_DIR}/generated/${font}.psf")
    list(APPEND commands COMMAND gzip -dc "${source}" > "${CMAKE_BINARY_DIR}/generated/${font}.psf")
  endforeach()
  add_custom_command(
    OUTPUT "${FONT_CPP}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
    ${commands}
    COMMAND "${fontgen}" "${FONT_CPP}" ${files}
    DEPENDS "${fontgen}" ${ARGN} ${sources}
    VERBATIM)
endfunction()
