# The browser build (emcmake cmake -S . -B build-web): one static WebAssembly page of the engine and
# the game. Every source goes straight into the one executable, so each type's self-registration is
# linked without whole-archive tricks. The cooked art comes from the desktop build
# (MAKEOVER_COOKED_DIR, build/cooked by default): the cookers are native tools.
add_compile_options(-Wall -Wextra)
# libc++ 13 has coroutines under std::experimental only (platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(MAKEOVER_COOKED_DIR "${PROJECT_SOURCE_DIR}/build/cooked" CACHE PATH "Cooked art, sounds and fonts")
if(NOT IS_DIRECTORY "${MAKEOVER_COOKED_DIR}/art")
    message(FATAL_ERROR "No cooked art in '${MAKEOVER_COOKED_DIR}': build the desktop target cooked_assets first.")
endif()

# Header-only libraries from the host's Debian packages, seen one folder each so that nothing else
# of /usr/include shadows the browser's own headers.
set(_host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${_host_include}")
foreach(_lib fmt glm nlohmann)
    if(NOT EXISTS "${_host_include}/${_lib}")
        file(CREATE_LINK "/usr/include/${_lib}" "${_host_include}/${_lib}" SYMBOLIC)
    endif()
endforeach()

set(_sources "${PROJECT_SOURCE_DIR}/main.cpp")
# Every engine module, as the desktop's platform/CMakeLists.txt adds them.
file(GLOB _s CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*/*.cpp")
list(APPEND _sources ${_s})
# The desktop's start, window, offscreen surface and file store; the page has its own (web/).
list(FILTER _sources EXCLUDE REGEX "/(AppDesktop|GlSurface|WindowBackend|HeadlessBackend|SdlPointerFeed|SqliteStore)\\.cpp$")
file(GLOB _web CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/app/web/*.cpp")
list(APPEND _sources ${_web})
include(${CMAKE_CURRENT_LIST_DIR}/GameFolders.cmake)
foreach(dir ${MAKEOVER_GAME_FOLDERS})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND _sources ${_s})
endforeach()

set(_shader_dir "${PROJECT_SOURCE_DIR}/content/shaders")
file(READ "${_shader_dir}/sprite.vert" MAKEOVER_SPRITE_VERT)
file(READ "${_shader_dir}/sprite.frag" MAKEOVER_SPRITE_FRAG)
configure_file("${PROJECT_SOURCE_DIR}/platform/render/SpriteShaderSource.h.in"
               "${CMAKE_BINARY_DIR}/generated/SpriteShaderSource.h" @ONLY)

add_executable(makeover ${_sources})
set_target_properties(makeover PROPERTIES SUFFIX ".html")
target_include_directories(makeover PRIVATE "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
target_include_directories(makeover SYSTEM PRIVATE "${_host_include}" /usr/include/stb)
# The page's files sit at the root of its file system: /content and /cooked.
target_compile_definitions(makeover PRIVATE FMT_HEADER_ONLY=1 MAKEOVER_SOURCE_DIR="/" MAKEOVER_BINARY_DIR="/"
                                            MAKEOVER_HAS_CONTENT=1 MAKEOVER_HAS_TWEEN=1)
target_compile_options(makeover PRIVATE -fexceptions)

# What the page loads before the splash: the authored content it reads (not the art sources) and
# the cooked files. Atlases go as PNG only: the ready-to-upload .rgba pages are ten times the
# download, and the page decodes a PNG in a fraction of its load time.
set(_pack "SHELL:--exclude-file *.rgba")
foreach(_d anim data levels scenes shaders templates)
    list(APPEND _pack "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/${_d}@/content/${_d}")
endforeach()
foreach(_d art fonts sounds)
    list(APPEND _pack "SHELL:--preload-file ${MAKEOVER_COOKED_DIR}/${_d}@/cooked/${_d}")
endforeach()
set(_shell "${PROJECT_SOURCE_DIR}/tools/web/shell.html")
set(_lib "${PROJECT_SOURCE_DIR}/tools/web/library.js")
target_link_options(makeover PRIVATE
    -fexceptions -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMINIFY_HTML=0 -sENVIRONMENT=web -sWASM_BIGINT=1
    -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,addRunDependency,removeRunDependency
    -lopenal "--js-library=${_lib}" "--shell-file=${_shell}" ${_pack})
set_property(TARGET makeover APPEND PROPERTY LINK_DEPENDS "${_shell}" "${_lib}")
configure_file("${PROJECT_SOURCE_DIR}/tools/web/page.js" "${CMAKE_BINARY_DIR}/page.js" COPYONLY)
