# Creates the demo catalogue DB when none is there: a new catalogue from brisel-cli with the
# seed rows (lamp types, groups) and a product from each demo file, linked to its lamp type. It is built under a temporary name and renamed at the end, so an
# interrupted build never leaves a half-made catalogue behind.
#   cmake -DCLI=<brisel-cli> -DDB=<catalogue> -DFILES=<file;file...> -P make_catalogue.cmake
if(EXISTS "${DB}")
    return()
endif()
set(partial "${DB}.partial")
file(REMOVE "${partial}")
execute_process(COMMAND "${CLI}" catalogue init "${partial}" --seed RESULT_VARIABLE failed)
if(NOT failed)
    execute_process(COMMAND "${CLI}" catalogue import "${partial}" ${FILES} RESULT_VARIABLE failed)
endif()
if(failed)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "the demo catalogue ${DB} could not be made")
endif()
file(RENAME "${partial}" "${DB}")
message(STATUS "demo catalogue: ${DB}")
