# Writes the man page of kalvoran-cli: the template with the command list the
# built tool prints, so that every command it knows is in the page.
# -DCLI=<kalvoran-cli> -DIN=<template> -DOUT=<page> -DVERSION=<x.y.z>
execute_process(COMMAND ${CLI} OUTPUT_VARIABLE _out ERROR_VARIABLE _usage RESULT_VARIABLE _rc)
string(REPLACE "\n" ";" _lines "${_usage}")
set(BEFEHLE "")
# "  name arguments" starts a command; deeper indented lines describe it.
foreach(_line IN LISTS _lines)
    if(_line MATCHES "^  ([a-z0-9-]+) ?(.*)$")
        set(_args "${CMAKE_MATCH_2}")
        string(REPLACE "\\" "\\\\" _args "${_args}")
        string(REPLACE "-" "\\-" _args "${_args}")
        # Long lists of alternatives may break after each "|".
        string(REPLACE "|" "|\\:" _args "${_args}")
        string(REPLACE "-" "\\-" _name "${CMAKE_MATCH_1}")
        string(APPEND BEFEHLE ".TP\n.B ${_name}\n${_args}\n")
    elseif(_line MATCHES "^    +([^ ].*)$" AND NOT BEFEHLE STREQUAL "")
        set(_text "${CMAKE_MATCH_1}")
        string(REPLACE "\\" "\\\\" _text "${_text}")
        string(REPLACE "-" "\\-" _text "${_text}")
        string(APPEND BEFEHLE ".br\n${_text}\n")
    endif()
endforeach()
if(BEFEHLE STREQUAL "")
    message(FATAL_ERROR "kalvoran-cli printed no command list")
endif()
set(PROJECT_VERSION ${VERSION})
configure_file(${IN} ${OUT} @ONLY)
