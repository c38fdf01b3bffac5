# Dear ImGui from IMGUI_DIR (never committed; scripts/fetch-imgui.sh unpacks
# the pinned release there).
if(NOT EXISTS "${IMGUI_DIR}/imgui.cpp")
  message(FATAL_ERROR "Dear ImGui not found in IMGUI_DIR=${IMGUI_DIR}; run scripts/fetch-imgui.sh or pass -DIMGUI_DIR=")
endif()

set(VELKOR_IMGUI_CORE_SOURCES
  ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp
  ${IMGUI_DIR}/imgui_tables.cpp ${IMGUI_DIR}/imgui_widgets.cpp)

# velkor_imgui_library(<name> [definitions...]): the core, as a static library.
# The headless UI tests build a second copy with IMGUI_ENABLE_TEST_ENGINE (it
# changes ImGui's internal layout, so a program never mixes the two).
function(velkor_imgui_library name)
  add_library(${name} STATIC ${VELKOR_IMGUI_CORE_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${IMGUI_DIR})
  target_compile_definitions(${name} PUBLIC IMGUI_DISABLE_OBSOLETE_FUNCTIONS ${ARGN})
  target_compile_options(${name} PRIVATE -w)
endfunction()

velkor_imgui_library(imgui)

if(WIN32)
  # The Win32 platform and OpenGL 3 renderer backends for the program's window.
  add_library(imgui_backends STATIC
    ${IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
  target_include_directories(imgui_backends SYSTEM PUBLIC ${IMGUI_DIR}/backends)
  target_link_libraries(imgui_backends PUBLIC imgui opengl32 dwmapi gdi32 imm32)
  target_compile_options(imgui_backends PRIVATE -w)
endif()
