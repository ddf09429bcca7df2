# Resources the core needs at run time are compiled into it: every file listed
# here becomes a byte array reachable through EmbeddedResource(name).
set(_gen ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${_gen})
file(GLOB _embedded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/embed/*)
add_executable(kalvoran_embed ${CMAKE_SOURCE_DIR}/cmake/embed.cpp)
add_custom_command(
    OUTPUT ${_gen}/EmbeddedResources.cpp
    COMMAND kalvoran_embed ${_gen}/EmbeddedResources.cpp ${_embedded}
    DEPENDS kalvoran_embed ${_embedded}
    COMMENT "Embedding resources")
target_sources(kalvoran_base PRIVATE ${_gen}/EmbeddedResources.cpp)
