# Runs a validator on files and fails on its exit code or on anything it prints (warnings too):
#   cmake -DTOOL=<program> -DPACKAGE=<Debian package> -DARGS=<arg;...> -P check_tool.cmake
# A missing validator fails the test: make setup installs PACKAGE.
cmake_minimum_required(VERSION 3.25)
find_program(program ${TOOL})
if(NOT program)
    message(FATAL_ERROR "${TOOL} is missing: make setup installs it (Debian package ${PACKAGE})")
endif()
execute_process(COMMAND ${program} ${ARGS} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
# appstreamcli ends its report with a summary line even when all is well.
string(REGEX REPLACE "[^\n]*Validation was successful[^\n]*" "" out "${out}")
string(STRIP "${out}" out)
if(failed OR NOT out STREQUAL "")
    message(FATAL_ERROR "${TOOL} ${ARGS}:\n${out}")
endif()
