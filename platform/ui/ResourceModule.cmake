# korvane_resource_module(<target> SOURCE_DIR <folder> OUTPUT <file.rcc>)
# Compiles every file under the folder, by its path inside the folder, into one
# Qt binary resource file. Adding or removing a file re-runs the configuration.
function(korvane_resource_module target)
    cmake_parse_arguments(R "" "SOURCE_DIR;OUTPUT" "" ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${R_SOURCE_DIR} ${R_SOURCE_DIR}/*)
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
