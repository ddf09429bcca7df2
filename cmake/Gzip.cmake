# Compresses IN into OUT as Debian wants man pages and changelogs: best
# compression, no name or time stamp in the header (the same bytes each build).
# -DIN=<file> -DOUT=<file.gz>
execute_process(COMMAND gzip -9n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip ${IN}: ${_rc}")
endif()
