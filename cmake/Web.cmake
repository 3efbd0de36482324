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
list(FILTER _sources EXCLUDE REGEX "/(AppDesktop|GlSurface|WindowBackend|HeadlessBackend|SdlPointerFeed|SqliteStore|StoreRepair)\\.cpp$")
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
# Built for size: the download is the page's start on a phone network, and the game's own work is
# a small part of a frame next to the browser's drawing.
target_compile_options(makeover PRIVATE -fexceptions -Os)

# What the page loads before the splash: the authored content it reads (not the art sources) and
# the cooked files the first screens need (tools/web/pack sorts them: the music as Ogg, the later
# screen groups' pages as packages of their own that the page fetches in the background). Atlases
# go as PNG only: the ready-to-upload .rgba pages are ten times the download.
set(_packed "${CMAKE_BINARY_DIR}/pack")
set(_pages "${PROJECT_SOURCE_DIR}/content/art/pages.json")
file(GLOB _cooked_files CONFIGURE_DEPENDS "${MAKEOVER_COOKED_DIR}/*/*")
# The fonts are cut to the characters the texts use.
file(GLOB _texts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/texts/*.json")
add_custom_command(OUTPUT "${_packed}/stamp"
    COMMAND python3 "${PROJECT_SOURCE_DIR}/tools/web/pack" "${MAKEOVER_COOKED_DIR}" "${_pages}" "${_packed}"
    COMMAND python3 "${PROJECT_SOURCE_DIR}/tools/web/icons" "${PROJECT_SOURCE_DIR}/content/art/ui" "${CMAKE_BINARY_DIR}"
    COMMAND ${CMAKE_COMMAND} -E touch "${_packed}/stamp"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/web/pack" "${PROJECT_SOURCE_DIR}/tools/web/icons" "${_pages}"
            "${MAKEOVER_COOKED_DIR}/art/index.json" "${PROJECT_SOURCE_DIR}/content/art/ui/logo.svg"
            "${PROJECT_SOURCE_DIR}/content/art/ui/splash_background.svg" ${_cooked_files} ${_texts}
    COMMENT "Sorting the cooked files for the page")
add_custom_target(web_pack DEPENDS "${_packed}/stamp")
add_dependencies(makeover web_pack)
set(_pack "")
# Every authored folder but the art and sound sources, which the cookers turn into cooked files.
file(GLOB _content LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
foreach(_dir ${_content})
    get_filename_component(_d "${_dir}" NAME)
    if(IS_DIRECTORY "${_dir}" AND NOT _d MATCHES "^(art|sounds)$")
        list(APPEND _pack "SHELL:--preload-file ${_dir}@/content/${_d}")
    endif()
endforeach()
list(APPEND _pack "SHELL:--preload-file ${_packed}/first@/cooked")
set(_shell "${PROJECT_SOURCE_DIR}/tools/web/shell.html")
set(_lib "${PROJECT_SOURCE_DIR}/tools/web/library.js")
target_link_options(makeover PRIVATE
    -fexceptions -Oz -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMINIFY_HTML=0 -sENVIRONMENT=web -sWASM_BIGINT=1
    -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,addRunDependency,removeRunDependency
    -lopenal "--js-library=${_lib}" "--shell-file=${_shell}" ${_pack})
set_property(TARGET makeover APPEND PROPERTY LINK_DEPENDS "${_shell}" "${_lib}" "${_packed}/stamp")
# The page's own files beside it (tools/web/deploy.js names them by content for a web host).
foreach(_f tools/web/page.js tools/web/manifest.webmanifest content/art/ui/logo.svg
           content/art/ui/splash_background.svg)
    configure_file("${PROJECT_SOURCE_DIR}/${_f}" "${CMAKE_BINARY_DIR}/" COPYONLY)
endforeach()

# The browser bench's yardstick (bench/web/run): a bare WebGL 2 page from the same emscripten.
add_executable(bare_webgl "${PROJECT_SOURCE_DIR}/bench/web/BarePage.cpp")
set_target_properties(bare_webgl PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
target_link_options(bare_webgl PRIVATE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sMINIFY_HTML=0
                                       "--shell-file=${PROJECT_SOURCE_DIR}/bench/web/bare.html")
set_property(TARGET bare_webgl APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/bench/web/bare.html")
