# brisel_strict_qt(<target>): Qt code of the target converts between text and bytes only where
# it says so (QStringLiteral, QLatin1String, QString::fromUtf8, toUtf8 ...) and uses no part of
# Qt that Qt 6.4 deprecates.
function(brisel_strict_qt target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()

# brisel_add_layer(<target> [QT] [LINKS <targets>...] [EXCLUDE <regex>...])
# Builds every *.cpp of the current folder (subfolders included, except paths matching an
# EXCLUDE regex) into one static library; QT: a Qt layer, built with brisel_strict_qt.
# A layer without sources yet becomes an interface library, so the layers above can link it.
function(brisel_add_layer target)
    cmake_parse_arguments(ARG "QT" "" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${pattern})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_LINKS})
        if(ARG_QT)
            brisel_strict_qt(${target})
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
endfunction()
