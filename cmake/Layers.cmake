# One static library per folder of src/ (a "layer"), each with the folders it
# may include. Includes are written from src/ ("data/GebDaten.h"); a layer
# does not see src/ itself but a farm of symbolic links, made here at
# configure time, to the headers of its own folder and of every folder its
# declared dependencies reach. An include of a higher layer then fails to
# compile ("No such file or directory"), as a Qt include in the core does.
#
#   kalvoran_layer(<folder> [DEPENDS <folder>...] [EXCLUDE <regex>])
#
# Dependencies must be declared before the layers that name them, so the
# order of the declarations is the order of the layers and no loop can be
# declared. Folders whose path ends in ui/ are widget code and link
# Qt; all others are plain C++ and must not (checked below).

set(KALVORAN_LAYER_FARM ${CMAKE_BINARY_DIR}/layers)
set(KALVORAN_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
set_property(GLOBAL PROPERTY KALVORAN_LAYERS "")

function(kalvoran_layer_target folder out)
    string(REPLACE "/" "_" name "${folder}")
    set(${out} kalvoran_${name} PARENT_SCOPE)
endfunction()

function(kalvoran_layer folder)
    cmake_parse_arguments(L "" "EXCLUDE" "DEPENDS" ${ARGN})
    kalvoran_layer_target(${folder} target)
    set(src ${CMAKE_SOURCE_DIR}/src/${folder})
    if(NOT IS_DIRECTORY ${src})
        message(FATAL_ERROR "kalvoran_layer(${folder}): no folder src/${folder}")
    endif()
    set(widgets OFF)
    if(folder MATCHES "(^|/)ui$")
        set(widgets ON)
    endif()

    # What the layer may include: itself and, through its dependencies, every
    # layer below them.
    set(reach ${folder})
    foreach(dep IN LISTS L_DEPENDS)
        get_property(known GLOBAL PROPERTY KALVORAN_LAYER_REACH_${dep} SET)
        if(NOT known)
            message(FATAL_ERROR "kalvoran_layer(${folder}): ${dep} is not declared before it")
        endif()
        get_property(dep_reach GLOBAL PROPERTY KALVORAN_LAYER_REACH_${dep})
        list(APPEND reach ${dep_reach})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set_property(GLOBAL PROPERTY KALVORAN_LAYER_REACH_${folder} ${reach})
    set_property(GLOBAL APPEND PROPERTY KALVORAN_LAYERS ${folder})

    # The farm holds links to single headers, not to folders: a core folder's
    # link would also show its ui/ subfolder.
    set(farm ${KALVORAN_LAYER_FARM}/${target})
    file(REMOVE_RECURSE ${farm})
    foreach(seen IN LISTS reach)
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${seen}/*.h)
        file(MAKE_DIRECTORY ${farm}/${seen})
        foreach(h IN LISTS headers)
            get_filename_component(h_name ${h} NAME)
            file(CREATE_LINK ${h} ${farm}/${seen}/${h_name} SYMBOLIC)
        endforeach()
    endforeach()

    file(GLOB sources CONFIGURE_DEPENDS ${src}/*.cpp)
    if(L_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
    endif()
    if(widgets)
        file(GLOB own_headers CONFIGURE_DEPENDS ${src}/*.h)
        list(APPEND sources ${own_headers})
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PRIVATE ${farm})
    foreach(dep IN LISTS L_DEPENDS)
        kalvoran_layer_target(${dep} dep_target)
        target_link_libraries(${target} PUBLIC ${dep_target})
    endforeach()
    if(widgets)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
        target_link_libraries(${target} PUBLIC ${KALVORAN_QT_LIBS})
    endif()
endfunction()

# Every folder of src/ with sources must be a declared layer, so that a new
# folder cannot slip in unchecked.
function(kalvoran_layers_check)
    get_property(layers GLOBAL PROPERTY KALVORAN_LAYERS)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
    foreach(f IN LISTS all)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
        get_filename_component(dir ${rel} DIRECTORY)
        if(NOT dir IN_LIST layers)
            message(FATAL_ERROR "src/${rel}: folder src/${dir} is no declared layer (kalvoran_layer in CMakeLists.txt)")
        endif()
        # A quoted include is also looked up beside the including file, which
        # the farms cannot hide: a path that climbs out of the folder would
        # pass by them.
        file(STRINGS ${f} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
        if(climbing)
            message(FATAL_ERROR "src/${rel}: includes are written from src/, not with \"../\": ${climbing}")
        endif()
    endforeach()
    # The core and the platform are plain C++, and the core reaches neither
    # widgets nor the platform (which implements the core's interfaces).
    foreach(layer IN LISTS layers)
        if(layer MATCHES "(^|/)ui$")
            continue()
        endif()
        kalvoran_layer_target(${layer} target)
        get_target_property(libs ${target} LINK_LIBRARIES)
        if(libs MATCHES "Qt6::|Qt::")
            message(FATAL_ERROR "${target} must not link Qt: ${libs}")
        endif()
        get_property(reach GLOBAL PROPERTY KALVORAN_LAYER_REACH_${layer})
        foreach(seen IN LISTS reach)
            if(seen MATCHES "(^|/)ui$")
                message(FATAL_ERROR "${target} must not depend on the widgets of ${seen}")
            endif()
            if(seen STREQUAL "platform" AND NOT layer STREQUAL "platform")
                message(FATAL_ERROR "${target} must not depend on the platform")
            endif()
        endforeach()
    endforeach()
endfunction()
