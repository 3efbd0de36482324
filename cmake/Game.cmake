# The game: one module a folder (game_<folder>), each with its dependencies in its CMakeLists.txt;
# `game` gathers them all.
include(${CMAKE_CURRENT_LIST_DIR}/GameFolders.cmake)
set(MAKEOVER_GAME_MODULES "")
foreach(dir ${MAKEOVER_GAME_FOLDERS})
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir})
    list(APPEND MAKEOVER_GAME_MODULES game_${dir})
endforeach()
add_library(game INTERFACE)
target_link_libraries(game INTERFACE ${MAKEOVER_GAME_MODULES})
