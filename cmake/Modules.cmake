# makeover_module(NAME [RECURSE] DEPS ...): a shared library of every .cpp in the folder (RECURSE:
# and in its subfolders). A module links against its DEPS only: a call into any other module fails
# its link (-z defs), which keeps the written order of the folders.
function(makeover_module name)
    cmake_parse_arguments(M "RECURSE" "" "DEPS" ${ARGN})
    if(M_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT sources)
        message(FATAL_ERROR "module ${name}: no .cpp in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_library(${name} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    # The module graph as built, for the test that holds docs/architecture.md to it.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    list(JOIN M_DEPS " " deps)
    set_property(GLOBAL APPEND PROPERTY MAKEOVER_MODULE_GRAPH "${name} ${folder} : ${deps}")
    # What a program holding the modules' objects itself must link (makeover_linked_in).
    foreach(dep ${M_DEPS})
        if(NOT dep MATCHES "^(platform|game)(_.*)?$")
            set_property(GLOBAL APPEND PROPERTY MAKEOVER_MODULE_DEPS ${dep})
        endif()
    endforeach()
endfunction()

# makeover_write_module_graph(FILE): one line a module, "name folder : deps...".
function(makeover_write_module_graph file)
    get_property(graph GLOBAL PROPERTY MAKEOVER_MODULE_GRAPH)
    list(JOIN graph "\n" text)
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}\n" @ONLY)
endfunction()

# makeover_linked_in(NAME MODULES ...): the modules' objects (in that order, which is the order of
# their static initialisers) go into the executable NAME itself instead of being loaded as shared
# libraries, with what they link.
function(makeover_linked_in name)
    cmake_parse_arguments(L "" "" "MODULES" ${ARGN})
    foreach(m ${L_MODULES})
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:${m}>)
    endforeach()
    get_property(deps GLOBAL PROPERTY MAKEOVER_MODULE_DEPS)
    list(REMOVE_DUPLICATES deps)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${deps})
endfunction()

# makeover_test(NAME SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(makeover_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE MAKEOVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               MAKEOVER_BINARY_DIR="${PROJECT_BINARY_DIR}")
    include(GoogleTest)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# makeover_bench(NAME SOURCES ... LIBS ...): a Google Benchmark executable (not run by ./test).
function(makeover_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} test_support benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE MAKEOVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               MAKEOVER_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
macro(makeover_add_subfolders)
    file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _children)
    foreach(_child ${_children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
            add_subdirectory(${_child})
        endif()
    endforeach()
endmacro()
