# cmake -DIN=FILE -DOUT=FILE.gz -P gzip_file.cmake
# Compresses as Debian wants its manual pages and changelogs: best compression, and no name or
# time stamp in the header, so the same file always gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
