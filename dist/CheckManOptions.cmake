# Fails unless every option that `PROGRAM --help` lists is an entry of the OPTIONS section of the
# troff manual page PAGE, so a new option cannot ship undocumented.
# Usage: cmake -DPROGRAM=ferrywise-con -DPAGE=ferrywise-con.6 -P CheckManOptions.cmake

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help exited with ${status}")
endif()

# An option is a word that starts with - or -- after a blank, a comma, a bracket or a bar.
string(REGEX MATCHALL "(^|[ \t,|[])--?[A-Za-z0-9][-A-Za-z0-9]*" found "${help}")
set(options)
foreach(match IN LISTS found)
    string(REGEX REPLACE "^[ \t,|[]" "" option "${match}")
    list(APPEND options ${option})
endforeach()
list(REMOVE_DUPLICATES options)
if(NOT options)
    message(FATAL_ERROR "found no options in the output of ${PROGRAM} --help:\n${help}")
endif()

file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
string(FIND "${page}" "\n.SH OPTIONS" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no OPTIONS section")
endif()
string(SUBSTRING "${page}" ${start} -1 section)
string(SUBSTRING "${section}" 1 -1 rest)
string(FIND "${rest}" "\n.SH " end)
if(NOT end EQUAL -1)
    string(SUBSTRING "${rest}" 0 ${end} section)
endif()

set(missing)
foreach(option IN LISTS options)
    # In bold, and whole: --all does not count for --all-of.
    string(REGEX MATCH "\\\\fB${option}(\\\\f|[=[ ,\n])" entry "${section}")
    if(NOT entry)
        list(APPEND missing ${option})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "options in ${PROGRAM} --help but not in ${PAGE}: ${missing}")
endif()
message(STATUS "all options documented: ${options}")
