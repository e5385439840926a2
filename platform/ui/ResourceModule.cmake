# korvane_resource_module(<target> SOURCE_DIR <folder> OUTPUT <file.rcc>)
# Compiles every file under the folder, by its path inside the folder, into one
# Qt binary resource file. Adding or removing a file re-runs the configuration.
function(korvane_resource_module target)
    cmake_parse_arguments(R "" "SOURCE_DIR;OUTPUT" "" ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${R_SOURCE_DIR} ${R_SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX "(^|/)names\\.tsv$") # build-time names, nothing to load
    list(SORT files)
    set(qrc "<RCC><qresource prefix=\"/\">\n")
    set(inputs "")
    foreach(f ${files})
        string(APPEND qrc "<file alias=\"${f}\">${R_SOURCE_DIR}/${f}</file>\n")
        list(APPEND inputs ${R_SOURCE_DIR}/${f})
    endforeach()
    string(APPEND qrc "</qresource></RCC>\n")
    set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc)
    file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}")
    get_filename_component(out_dir ${R_OUTPUT} DIRECTORY)
    add_custom_command(OUTPUT ${R_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND Qt6::rcc --binary -o ${R_OUTPUT} ${qrc_file}
        DEPENDS ${qrc_file} ${inputs}
        COMMENT "Resource module ${R_OUTPUT}")
    add_custom_target(${target} ALL DEPENDS ${R_OUTPUT})
endfunction()

# korvane_resource_ids(<target> NAMESPACE <ns> SOURCE_DIRS <language folders...>
#                      INCLUDE_DIR <folder> HEADER <path below INCLUDE_DIR>)
# Generates the header of the symbolic names the language folders give their
# resources (see GenerateResourceIds.cmake) as <INCLUDE_DIR>/<HEADER>; code
# links the interface library <target> to include it by HEADER.
function(korvane_resource_ids target)
    cmake_parse_arguments(R "" "NAMESPACE;INCLUDE_DIR;HEADER" "SOURCE_DIRS" ${ARGN})
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResourceIds.cmake)
    set(header ${R_INCLUDE_DIR}/${R_HEADER})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    set(inputs ${script})
    foreach(dir ${R_SOURCE_DIRS})
        file(GLOB named CONFIGURE_DEPENDS ${dir}/strings.tsv ${dir}/menus/*.json ${dir}/dialogs/*.json
             ${dir}/toolbars/*.json ${dir}/icons/names.tsv ${dir}/bitmaps/names.tsv)
        list(APPEND inputs ${named})
    endforeach()
    string(REPLACE ";" "|" dirs "${R_SOURCE_DIRS}")
    get_filename_component(header_dir ${header} DIRECTORY)
    # The header is a by-product rewritten only when it changes; the stamp tells the build it ran.
    add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${header_dir}
        COMMAND ${CMAKE_COMMAND} -DNAMESPACE=${R_NAMESPACE} -DSOURCE_DIRS=${dirs} -DOUTPUT=${header} -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs}
        COMMENT "Resource names ${R_HEADER}"
        VERBATIM)
    add_custom_target(${target}_header DEPENDS ${stamp})
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${R_INCLUDE_DIR})
    add_dependencies(${target} ${target}_header)
endfunction()
