# Installs the build into a fresh folder with DESTDIR, as a package build does, and checks what a
# user gets: the installed files, the installed brisel-cli finding its language files, the
# thumbnailer entry's own call for an EULUMDAT and an IES file and for one that cannot be read,
# and the manual page and completion being the installed program's.
#   cmake -DBUILD_DIR=<build> -DDESTDIR=<folder> -DTEST_DATA=<tests/data> -P installed_tree.cmake
cmake_minimum_required(VERSION 3.25)
set(root ${DESTDIR}/usr)
set(cli ${root}/bin/brisel-cli)

# Named, the default component writes its own manifest: install_manifest.txt stays that of the
# user's last make install, which make uninstall reads.
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --component Unspecified
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
if(failed)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

file(GLOB_RECURSE installed RELATIVE ${root} ${root}/*)
list(SORT installed)
set(expected
    bin/brisel
    bin/brisel-cli
    share/applications/org.brisel.Brisel.desktop
    share/bash-completion/completions/brisel-cli
    share/brisel/BRSL32.MDB
    share/brisel/KVRLANG.BME share/brisel/KVRLANG.BMF share/brisel/KVRLANG.BMG share/brisel/KVRLANG.BMN
    share/brisel/KVRLANG.BMS share/brisel/KVRLANG.BRE share/brisel/KVRLANG.BRF share/brisel/KVRLANG.BRG
    share/brisel/KVRLANG.BRN share/brisel/KVRLANG.BRS
    share/icons/hicolor/scalable/apps/org.brisel.Brisel.svg
    share/man/man1/brisel-cli.1
    share/metainfo/org.brisel.Brisel.metainfo.xml
    share/mime/packages/org.brisel.Brisel.xml
    share/thumbnailers/brisel.thumbnailer)
if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " installed "${installed}")
    message(FATAL_ERROR "installed files:\n  ${installed}")
endif()

# The captions in German: the installed program reads share/brisel/KVRLANG.BMG.
execute_process(COMMAND ${cli} render ${TEST_DATA}/ldt/isym3_dc15.ldt --diagram isolux --language de
                        -o ${DESTDIR}/isolux.svg
                RESULT_VARIABLE failed ERROR_VARIABLE error)
file(READ ${DESTDIR}/isolux.svg svg)
if(failed OR error MATCHES "no message file" OR NOT svg MATCHES "Anstellwinkel")
    message(FATAL_ERROR "installed brisel-cli render --language de: exit ${failed}: ${error}")
endif()

# The road surface tables, compiled into the program, serve the installed program too.
execute_process(COMMAND ${cli} calc road ${TEST_DATA}/ldt/isym3_dc15.ldt --surface R3 --json
                RESULT_VARIABLE failed OUTPUT_VARIABLE road ERROR_VARIABLE error)
if(failed OR NOT road MATCHES "\"surface\"")
    message(FATAL_ERROR "installed brisel-cli calc road: exit ${failed}: ${error}")
endif()

# The thumbnailer entry's call, brisel-cli found on the path as a file manager finds it.
file(STRINGS ${root}/share/thumbnailers/brisel.thumbnailer exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=brisel-cli " "" exec "${exec}")
function(thumbnail input size output result)
    string(REPLACE "%i" "${input}" call "${exec}")
    string(REPLACE "%s" "${size}" call "${call}")
    string(REPLACE "%o" "${output}" call "${call}")
    separate_arguments(call UNIX_COMMAND "${call}")
    execute_process(COMMAND ${cli} ${call} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE error)
    set(${result} "${code}" PARENT_SCOPE)
endfunction()
foreach(case "ldt/isym3_dc15.ldt;128" "ies/spaced_2002_header.ies;256")
    list(GET case 0 input)
    list(GET case 1 size)
    set(png ${DESTDIR}/thumbnail_${size}.png)
    thumbnail(${TEST_DATA}/${input} ${size} ${png} code)
    if(NOT code EQUAL 0 OR NOT EXISTS ${png})
        message(FATAL_ERROR "thumbnail of ${input}: exit ${code}")
    endif()
    file(READ ${png} header HEX OFFSET 16 LIMIT 8)  # width and height of the IHDR chunk
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "thumbnail of ${input}: ${width} x ${height} pixels, not ${size} x ${size}")
    endif()
endforeach()
thumbnail(${TEST_DATA}/ies/truncated.ies 128 ${DESTDIR}/bad.png code)
if(NOT code EQUAL 1 OR EXISTS ${DESTDIR}/bad.png)
    message(FATAL_ERROR "thumbnail of a file that cannot be read: exit ${code}, expected 1 and no file")
endif()

foreach(pair "--manpage;share/man/man1/brisel-cli.1" "--bash-completion;share/bash-completion/completions/brisel-cli")
    list(GET pair 0 call)
    list(GET pair 1 file)
    execute_process(COMMAND ${cli} ${call} OUTPUT_VARIABLE written)
    file(READ ${root}/${file} installedText)
    if(NOT written STREQUAL installedText)
        message(FATAL_ERROR "${file} is not what the installed brisel-cli ${call} writes")
    endif()
endforeach()
file(REMOVE_RECURSE ${DESTDIR})
