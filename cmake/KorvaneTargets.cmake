# korvane_test(<name> SOURCES <files...> LIBS <libraries...> [LABEL <label>])
# One GoogleTest program; its tests are listed when CTest runs, so building stays
# cheap. Windows are created on Qt's offscreen platform. LABEL marks its tests
# for `ctest -L`: `threads` for programs whose code starts threads, which the
# thread-checked build runs. (Discovery passes its properties on as one flat
# list, so a test can carry one label only.)
function(korvane_test name)
    cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set(_environment QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 ${KORVANE_SANITIZER_ENVIRONMENT})
    # Test discovery keeps its properties as one flat list, so a list value
    # would lose all but its first variable: each variable is its own pair.
    list(JOIN _environment ";ENVIRONMENT;" _environment)
    set(_properties ENVIRONMENT ${_environment})
    if(T_LABEL)
        list(APPEND _properties LABELS ${T_LABEL})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES ${_properties})
endfunction()

# korvane_benchmark(<name> SOURCES <files...> LIBS <libraries...>)
function(korvane_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt, so a
# theme folder joins its library by existing.
function(korvane_add_theme_folders)
    file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir ${_dirs})
        if(EXISTS ${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# korvane_opencv_yardstick(<benchmark or test> <OpenCV components...>)
# OpenCV is only a yardstick: benchmarks measure speed against it and tests
# check results against it; the product never links it. When it is installed
# the comparisons are compiled in (KORVANE_OPENCV_YARDSTICK); otherwise our
# own cases still build.
function(korvane_opencv_yardstick target)
    find_package(OpenCV QUIET COMPONENTS ${ARGN})
    if(TARGET ${target} AND OpenCV_FOUND)
        target_compile_definitions(${target} PRIVATE KORVANE_OPENCV_YARDSTICK=1)
        target_include_directories(${target} PRIVATE ${OpenCV_INCLUDE_DIRS})
        target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
    endif()
endfunction()

# korvane_vips_yardstick(<benchmark>)
# libvips is a yardstick for speed in the same way (KORVANE_VIPS_YARDSTICK):
# the product never links it.
function(korvane_vips_yardstick target)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(VIPS QUIET IMPORTED_TARGET vips)
    endif()
    if(TARGET ${target} AND VIPS_FOUND)
        target_compile_definitions(${target} PRIVATE KORVANE_VIPS_YARDSTICK=1)
        target_link_libraries(${target} PRIVATE PkgConfig::VIPS)
    endif()
endfunction()
