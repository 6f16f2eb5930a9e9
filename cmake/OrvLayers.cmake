# Layers of the program. Each layer is a target whose headers are reachable only through an include root of
# its own (a folder in the build tree that holds a link to the layer's source folder under the layer's include
# prefix). A target sees a layer's headers only when it links that layer, so a wrong include fails to compile.

set(ORV_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# orv_expose(target prefix source_dir): target's own headers are included as "<prefix>/<file>".
function(orv_expose target prefix source_dir)
    set(root ${ORV_INCLUDE_ROOTS}/${target})
    set(link ${root}/${prefix})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # A folder that moved leaves a link to its old place in an existing build tree: make it anew.
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} linked)
        if(NOT linked STREQUAL source_dir)
            file(REMOVE ${link})
        endif()
    endif()
    if(NOT EXISTS ${link})
        file(CREATE_LINK ${source_dir} ${link} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# orv_layer(name prefix SOURCES... LINKS...): a static library of the .cpp/.h files in the current folder.
function(orv_layer name prefix)
    cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${L_UNPARSED_ARGUMENTS})
    orv_expose(${name} ${prefix} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()
