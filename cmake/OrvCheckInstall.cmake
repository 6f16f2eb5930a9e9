# Installs the build into a scratch folder (DESTDIR) and checks the tree: every file where the system
# expects it, nothing else, and the paths built into the program matching where things went.
# Run by CTest: cmake -DBUILD_DIR=... -DDEST=... -DPREFIX=... -DBINDIR=... -DLIBDIR=... -DDATADIR=...
#   -DMANDIR=... -DAPPSTREAM_ID=... -DSOURCE_DIR=... -P OrvCheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR DEST PREFIX BINDIR LIBDIR DATADIR MANDIR APPSTREAM_ID SOURCE_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} not given")
    endif()
endforeach()

file(REMOVE_RECURSE "${DEST}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${DEST}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

set(root "${DEST}${PREFIX}")
set(expected
    "${BINDIR}/orvantrix-control"
    "${BINDIR}/orvantrix-sim"
    "${BINDIR}/orvantrix-replay"
    "${LIBDIR}/orvantrix-control/libftd2xx.so"
    "lib/udev/rules.d/70-orvantrix-tracker.rules"
    "${DATADIR}/applications/orvantrix-control.desktop"
    "${DATADIR}/applications/orvantrix-control-demo.desktop"
    "${DATADIR}/icons/hicolor/scalable/apps/orvantrix-control.svg"
    "${DATADIR}/metainfo/${APPSTREAM_ID}.metainfo.xml"
    "${DATADIR}/orvantrix-control/translations/orvantrix_en.qm"
    "${MANDIR}/man1/orvantrix-control.1"
    "${MANDIR}/man1/orvantrix-sim.1"
    "${MANDIR}/man1/orvantrix-replay.1")
foreach(size 16 32 48 64 128 256)
    list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/orvantrix-control.png")
endforeach()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
file(GLOB_RECURSE everything LIST_DIRECTORIES false RELATIVE "${DEST}" "${DEST}/*")
foreach(file IN LISTS expected)
    if(NOT file IN_LIST found)
        fail("missing: ${PREFIX}/${file}")
    endif()
endforeach()
foreach(file IN LISTS everything)
    file(RELATIVE_PATH underPrefix "${root}" "${DEST}/${file}")
    if(NOT underPrefix IN_LIST expected)
        fail("not expected: /${file}")
    endif()
endforeach()

foreach(program orvantrix-control orvantrix-sim orvantrix-replay)
    execute_process(COMMAND test -x "${root}/${BINDIR}/${program}" RESULT_VARIABLE notExecutable)
    if(NOT notExecutable EQUAL 0)
        fail("not executable: ${BINDIR}/${program}")
    endif()
endforeach()

# The demo loads its simulator by the full path the program was built with: it must be where it went.
# A run of printable bytes may start before the text (the bytes stored ahead of it), so the run must end with
# the path, which is followed by its terminating zero.
file(STRINGS "${root}/${BINDIR}/orvantrix-control" builtIn REGEX "orvantrix-control/libftd2xx\\.so")
set(demoPath "${PREFIX}/${LIBDIR}/orvantrix-control/libftd2xx.so")
set(demoFound FALSE)
foreach(text IN LISTS builtIn)
    string(LENGTH "${text}" textLength)
    string(LENGTH "${demoPath}" pathLength)
    if(textLength GREATER_EQUAL pathLength)
        math(EXPR from "${textLength} - ${pathLength}")
        string(SUBSTRING "${text}" ${from} -1 tail)
        if(tail STREQUAL demoPath)
            set(demoFound TRUE)
        endif()
    endif()
endforeach()
if(NOT demoFound)
    fail("the program's demo library (${builtIn}) is not ${PREFIX}/${LIBDIR}/orvantrix-control/libftd2xx.so")
endif()

execute_process(COMMAND "${root}/${BINDIR}/orvantrix-control" --version OUTPUT_VARIABLE version
                RESULT_VARIABLE versionResult)
if(NOT versionResult EQUAL 0 OR NOT version STREQUAL "1.3.0\n")
    fail("installed orvantrix-control --version gave ${versionResult}: '${version}'")
endif()

file(READ "${root}/${DATADIR}/applications/orvantrix-control-demo.desktop" demoEntry)
if(NOT demoEntry MATCHES "\nExec=orvantrix-control --demo\n")
    fail("the demo's desktop entry does not start orvantrix-control --demo")
endif()
file(READ "${root}/${DATADIR}/applications/orvantrix-control.desktop" entry)
if(NOT entry MATCHES "\nExec=orvantrix-control\n")
    fail("the desktop entry does not start orvantrix-control")
endif()
file(READ "${root}/${DATADIR}/metainfo/${APPSTREAM_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<id>${APPSTREAM_ID}</id>" OR metainfo MATCHES "@[A-Z_]+@")
    fail("the metainfo's id is not ${APPSTREAM_ID}, or a placeholder was left in it")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SOURCE_DIR}/packaging/udev/70-orvantrix-tracker.rules"
                        "${root}/lib/udev/rules.d/70-orvantrix-tracker.rules" RESULT_VARIABLE rulesDiffer)
if(NOT rulesDiffer EQUAL 0)
    fail("the installed udev rule differs from packaging/udev")
endif()

file(REMOVE_RECURSE "${DEST}")
if(failures)
    message(FATAL_ERROR "install tree under ${DEST}:${failures}")
endif()
message(STATUS "install tree as expected (${PREFIX})")
