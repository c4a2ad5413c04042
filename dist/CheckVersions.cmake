# Fails unless every place that shows Ferrywise's version shows VERSION: `--version` of each
# program, the manual pages' footers, the newest AppStream release and debian/changelog's newest
# entry (VERSION with a Debian revision). An empty METAINFO or CHANGELOG is not checked.
# Usage: cmake -DVERSION=1.2.3 "-DPROGRAMS=ferrywise-con;Ferrywise" "-DPAGES=a.6;b.6"
#              -DMETAINFO=x.metainfo.xml -DCHANGELOG=debian/changelog -P CheckVersions.cmake

set(faults)
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${program} --version OUTPUT_VARIABLE out RESULT_VARIABLE status)
    get_filename_component(name ${program} NAME)
    if(NOT status EQUAL 0 OR NOT out MATCHES "^${name} ([^\r\n]*)\r?\n$" OR
       NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND faults "${name} --version printed \"${out}\" (exit status ${status})")
    endif()
endforeach()
foreach(page IN LISTS PAGES)
    file(STRINGS ${page} header REGEX "^\\.TH ")
    if(NOT header MATCHES "\"Ferrywise ${VERSION}\"")
        list(APPEND faults "${page}: the footer is \"${header}\"")
    endif()
endforeach()
if(METAINFO)
    file(READ ${METAINFO} metainfo)
    if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND faults "${METAINFO}: the newest release is \"${CMAKE_MATCH_1}\"")
    endif()
endif()
if(CHANGELOG)
    file(STRINGS ${CHANGELOG} entry LIMIT_COUNT 1)
    if(NOT entry MATCHES "^ferrywise \\(([^)]*)-[0-9]+\\) " OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND faults "${CHANGELOG}: the newest entry is \"${entry}\"")
    endif()
endif()

if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "not version ${VERSION}:\n${faults}")
endif()
