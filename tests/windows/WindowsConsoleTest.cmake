# cmake -DCASE=NAME -DPROGRAM=ferrywise-con.exe -DEMULATOR=wine's-command -DSOURCE_DIR=tree
#       -DWORK=scratch-folder -P WindowsConsoleTest.cmake
# runs the case's table of runs of the program and fails naming every row that went wrong.
# Outputs are compared as hexadecimal text, byte for byte.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty "")
set(failures "")

# Runs the program in WORK with ARGS in the environment ENV, its standard input the file INPUT
# (empty by default) or a pipe that PIPE's bytes come through; sets run_status, run_output (hex),
# run_text and run_errors.
function(run)
    cmake_parse_arguments(RUN "" "INPUT;PIPE" "ARGS;ENV" ${ARGN})
    if(NOT RUN_INPUT)
        set(RUN_INPUT ${WORK}/empty)
    endif()
    set(pipe)
    if(RUN_PIPE)
        set(pipe COMMAND ${CMAKE_COMMAND} -E cat ${RUN_PIPE})
    endif()
    execute_process(${pipe}
                    COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENV} ${EMULATOR} ${PROGRAM} ${RUN_ARGS}
                    WORKING_DIRECTORY ${WORK} INPUT_FILE ${RUN_INPUT} OUTPUT_FILE ${WORK}/out
                    ERROR_FILE ${WORK}/err RESULTS_VARIABLE statuses)
    list(POP_BACK statuses status)
    file(READ ${WORK}/out output HEX)
    file(READ ${WORK}/out text)
    file(READ ${WORK}/err errors)
    set(run_status ${status} PARENT_SCOPE)
    set(run_output "${output}" PARENT_SCOPE)
    set(run_text "${text}" PARENT_SCOPE)
    set(run_errors "${errors}" PARENT_SCOPE)
endfunction()

function(fail row what)
    set(failures "${failures}\n  ${row}: ${what}" PARENT_SCOPE)
endfunction()

macro(expect row status hex)
    if(NOT "${run_status}" STREQUAL "${status}")
        fail("${row}" "exit status ${run_status}, expected ${status}")
    elseif(NOT "${run_output}" STREQUAL "${hex}")
        fail("${row}" "output\n    ${run_output}\n  expected\n    ${hex}")
    endif()
endmacro()

function(hex_of path variable)
    file(READ ${path} bytes HEX)
    set(${variable} "${bytes}" PARENT_SCOPE)
endfunction()

set(crlf 0d0a)
set(no_solution 90a5e8a5ada8ef20ada5e2${crlf})  # "Решения нет" in code page 866
set(data ${SOURCE_DIR}/tests/console/data)
set(examples ${SOURCE_DIR}/examples)

if(CASE STREQUAL ExamplesPrintTheirRecordedBytes)
    # tests/console/data/NAME.out is what ferrywise-con prints for examples/NAME.tsk on Linux.
    file(GLOB recorded ${data}/*.out)
    foreach(out IN LISTS recorded)
        get_filename_component(name ${out} NAME_WE)
        hex_of(${out} expected)
        run(ARGS ${examples}/${name}.tsk)
        expect("${name} from a file" 0 "${expected}")
        run(INPUT ${examples}/${name}.tsk)
        expect("${name} from standard input" 0 "${expected}")
        run(PIPE ${examples}/${name}.tsk)
        expect("${name} through a pipe" 0 "${expected}")
    endforeach()

elseif(CASE STREQUAL ByteChecks)
    set(rows "empty" "" "first line only" "A\r\n"
             "characters without boat rows" "h\r\nA\r\n"
             "lines ending in CR alone are one line" "h\rA\r\r(x)\r")
    while(rows)
        list(POP_FRONT rows name bytes)
        file(WRITE ${WORK}/task.tsk "${bytes}")
        run(ARGS task.tsk)
        expect("${name}, from a file" 0 "${no_solution}")
        run(INPUT ${WORK}/task.tsk)
        expect("${name}, from standard input" 0 "${no_solution}")
    endwhile()

    # Every token that names no character is the boatman's seat: the boat crosses alone.
    file(WRITE ${WORK}/task.tsk "h\r\n#\r\n(x)\r\n")
    run(ARGS task.tsk ignored arguments)
    expect("the boatman alone" 0
           "8da0a9a4a5adae20e0a5e8a5ada8a520a8a7203120e5aea4aea2${crlf}203e${crlf}")

    file(WRITE ${WORK}/task.tsk "h\r\nA 70000\r\nB 70000\r\n\r\n*\r\n")
    run(ARGS task.tsk)
    string(FIND "${run_text}" "9800280002" at)  # 2 * 70001 * 70001 states
    string(FIND "${run_output}" "${crlf}" end)
    string(LENGTH "${run_output}" length)
    math(EXPR last "${length} - 4")
    if(NOT run_status EQUAL 1 OR at LESS 0 OR NOT end EQUAL last)
        fail("too big" "status ${run_status}, output ${run_text}")
    endif()

    foreach(argument --help -h --version)
        run(ARGS ${argument})
        if(NOT run_status EQUAL 0 OR run_output STREQUAL "" OR NOT run_output MATCHES "${crlf}$")
            fail("${argument}" "status ${run_status}, output ${run_text}")
        endif()
    endforeach()

elseif(CASE STREQUAL FileNamesAndErrors)
    # A name with Cyrillic letters and blanks, in a folder of Cyrillic letters: the wide
    # command line and the wide file API take it whole.
    hex_of(${data}/wolf-goat-cabbage.out expected)
    file(MAKE_DIRECTORY "${WORK}/Задачи")
    file(COPY_FILE ${examples}/wolf-goat-cabbage.tsk "${WORK}/Задачи/Волк и коза.tsk")
    run(ARGS "Задачи/Волк и коза.tsk")
    expect("a Cyrillic path, relative" 0 "${expected}")
    run(ARGS "${WORK}/Задачи/Волк и коза.tsk")
    expect("a Cyrillic path, absolute" 0 "${expected}")
    file(CHMOD "${WORK}/Задачи/Волк и коза.tsk" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
    run(ARGS "Задачи/Волк и коза.tsk")
    expect("a read-only file" 0 "${expected}")

    # Only the run-time error line, with Windows' code as the README's table gives it, and the
    # same line on every run.
    set(rows "a missing file" "Задачи/Нет.tsk" 2
             "a missing folder" "Нет/Нет.tsk" 3
             "a folder" "Задачи" 5)
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT user STREQUAL "0")  # root reads any file
        file(WRITE "${WORK}/Задачи/Закрыт.tsk" "h\r\n")
        file(CHMOD "${WORK}/Задачи/Закрыт.tsk" PERMISSIONS OWNER_WRITE)
        list(APPEND rows "a file the user may not read" "Задачи/Закрыт.tsk" 5)
    endif()
    while(rows)
        list(POP_FRONT rows name path code)
        run(ARGS "${path}")
        string(LENGTH "${code}" digits)
        math(EXPR blanks "4 - ${digits}")
        string(REPEAT " " ${blanks} padding)
        if(NOT run_status EQUAL code OR NOT run_output MATCHES "${crlf}$" OR
           NOT run_text MATCHES "^Runtime error${padding}${code} at [0-9A-F]+")
            fail("${name}" "status ${run_status}, output ${run_text}")
        endif()
        set(first "${run_output}")
        run(ARGS "${path}")
        if(NOT run_output STREQUAL first)
            fail("${name}" "another line the second time")
        endif()
        string(LENGTH "${first}" length)
        if(NOT length EQUAL 62)
            fail("${name}" "${length} hex digits, not the 31 bytes of the line")
        endif()
    endwhile()

elseif(CASE STREQUAL OutputFailuresEndWithTheirCode)
    # A solution of 19,999 crossings of a long name, a megabyte: more than a pipe holds, so the
    # reader is gone while the program still writes. Each form of the output fails the same way.
    string(REPEAT "N" 100 long_name)
    file(WRITE ${WORK}/task.tsk "h\r\n${long_name} 10000\r\n\r\n(x)\r\n*\r\n")
    foreach(options "" "--json" "--count" "--all=2")
        set(rows "a pipe whose reader has gone" 32 "a full disk" 101
                 "a closed standard output" 9)
        while(rows)
            list(POP_FRONT rows name code)
            if(name MATCHES "pipe")
                execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${options} task.tsk
                                COMMAND head -c 1
                                WORKING_DIRECTORY ${WORK} INPUT_FILE ${WORK}/empty
                                OUTPUT_FILE ${WORK}/out ERROR_FILE ${WORK}/err
                                RESULTS_VARIABLE statuses)
                list(GET statuses 0 status)
            elseif(name MATCHES "full")
                execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${options} task.tsk
                                WORKING_DIRECTORY ${WORK} INPUT_FILE ${WORK}/empty
                                OUTPUT_FILE /dev/full ERROR_FILE ${WORK}/err RESULT_VARIABLE status)
            else()
                # Closed behind the emulator's env, which would open it again.
                set(environment ${EMULATOR})
                list(POP_BACK environment wine)
                execute_process(COMMAND ${environment} sh -c "exec >&- && exec \"$@\"" sh
                                        ${wine} ${PROGRAM} ${options} task.tsk
                                WORKING_DIRECTORY ${WORK} INPUT_FILE ${WORK}/empty
                                ERROR_FILE ${WORK}/err RESULT_VARIABLE status)
            endif()
            if(NOT status STREQUAL code)
                fail("${name}, options '${options}'" "exit status ${status}, expected ${code}")
            endif()
        endwhile()
    endforeach()

elseif(CASE STREQUAL ThreadsPrintTheSameBytes)
    # Tasks large enough for the search's threads; the answer does not depend on them. Each row:
    # name, task, and whether --count and --all run too. The third has the threads meet at their
    # barrier so often that a lost wake-up there (a thread left asleep once its round has begun)
    # would stop every search; its counts take long and add nothing to that.
    string(CONCAT ten_kinds "# characters\nA 3\nB 3\nC 3\nD 3\nE 3\nF 3\nG 3\nH 3\nI 3\nJ 3\n"
                            "# boat\n* * * * * * * * *\n* *\n*\n# rules\nA x B\nC >= D\n")
    set(rows "two kinds of 600, boat of 5"
             "# characters\nA 600\nB 600\n# boat\n*\n* *\n* * *\n* * * *\n* * * * *\n# rules\n" YES
             "no solution" "# characters\nM 1000\nC 1000\n# boat\n*\n* *\n* * *\n# rules\nM >= C\n"
             YES
             "ten kinds of 3, boat of 9" "${ten_kinds}" NO)
    while(rows)
        list(POP_FRONT rows name text counts)
        file(WRITE ${WORK}/task.tsk "${text}")
        foreach(options "" "--count;--all=2")
            if(options AND NOT counts)
                continue()
            endif()
            run(ARGS --threads=1 ${options} task.tsk)
            set(one "${run_output}")
            if(NOT run_status EQUAL 0 OR one STREQUAL "")
                fail("${name} ${options}, one thread" "status ${run_status}, output ${run_text}")
            endif()
            foreach(threads --threads=2 --threads=7 "")
                run(ARGS ${threads} ${options} task.tsk)
                expect("${name} ${options} ${threads}" 0 "${one}")
            endforeach()
        endforeach()
    endwhile()

elseif(CASE STREQUAL LanguageFollowsWindows)
    # wine takes Windows' language from the locale it runs in. The solution's lines never
    # change; --help and the messages about options speak the user's language.
    hex_of(${data}/wolf-goat-cabbage.out expected)
    foreach(locale en_US.UTF-8 ru_RU.UTF-8)
        run(ENV LC_ALL=${locale} ARGS ${examples}/wolf-goat-cabbage.tsk)
        expect("the solution in ${locale}" 0 "${expected}")
    endforeach()
    run(ENV LC_ALL=en_US.UTF-8 ARGS --help)
    if(NOT run_status EQUAL 0 OR NOT run_text MATCHES "^Usage: ferrywise-con ")
        fail("English help" "status ${run_status}, output ${run_text}")
    endif()
    run(ENV LC_ALL=ru_RU.UTF-8 ARGS --help)
    if(NOT run_status EQUAL 0 OR NOT run_output MATCHES "^88e1afaeabeca7aea2a0ada8a53a")
        fail("Russian help in code page 866" "status ${run_status}, output ${run_text}")
    endif()
    run(ENV LC_ALL=en_US.UTF-8 ARGS --bogus)
    if(NOT run_status EQUAL 2 OR NOT run_errors MATCHES "^ferrywise-con: unknown option --bogus"
       OR NOT run_output STREQUAL "")
        fail("English usage error" "status ${run_status}, errors ${run_errors}")
    endif()

elseif(CASE STREQUAL ConsoleWindow)
    # Run from a terminal, wine gives the program a console window on it, which the program
    # writes through the wide console API: UTF-8 reaches the terminal, whatever the code pages.
    find_program(script script REQUIRED)
    function(run_on_console)
        set(command "")
        foreach(word ${EMULATOR} ${PROGRAM} ${ARGN})
            string(APPEND command " '${word}'")
        endforeach()
        execute_process(COMMAND ${script} -qec "${command}" /dev/null WORKING_DIRECTORY ${WORK}
                        INPUT_FILE ${WORK}/empty OUTPUT_VARIABLE text RESULT_VARIABLE status)
        set(run_status ${status} PARENT_SCOPE)
        set(run_text "${text}" PARENT_SCOPE)
    endfunction()

    run_on_console(${examples}/wolf-goat-cabbage.tsk)
    string(FIND "${run_text}" "Найдено решение из 7 ходов" header)
    string(FIND "${run_text}" " > Коза" goat)
    if(NOT run_status EQUAL 0 OR header LESS 0 OR goat LESS header)
        fail("the solution in Cyrillic" "status ${run_status}, output ${run_text}")
    endif()

    # A name cannot drive the terminal: its control characters show as on a Linux terminal.
    file(WRITE ${WORK}/task.tsk "h
A]0;xB

*
")
    run_on_console(task.tsk)
    string(FIND "${run_text}" " > A\\x1b]0;x\\x07B" shown)
    string(FIND "${run_text}" "]0" raw)
    if(NOT run_status EQUAL 0 OR shown LESS 0 OR raw GREATER_EQUAL 0)
        fail("a name with controls" "status ${run_status}, output ${run_text}")
    endif()

    # Keys typed at the console window (printf's form) once the screen shows WAIT: wine's console
    # drops what comes before it is up. In the locale C.UTF-8 wine speaks English, so that WAIT
    # is known, and reads the keys as UTF-8; the emulator's cmake -E env becomes env, which
    # leaves wine's exit status as it is.
    list(SUBLIST EMULATOR 3 -1 wine_and_settings)
    function(type_on_console wait keys)
        set(command "")
        foreach(word env LC_ALL=C.UTF-8 ${wine_and_settings} ${PROGRAM} ${ARGN})
            string(APPEND command " '${word}'")
        endforeach()
        file(REMOVE ${WORK}/keys ${WORK}/screen)
        execute_process(COMMAND sh -c [=[
            mkfifo keys
            script -qec "$1" /dev/null < keys > screen &
            exec 3> keys
            tries=0
            until grep -q "$2" screen; do
                tries=$((tries + 1))
                [ $tries -le 3000 ] || exit 1
                sleep 0.1
            done
            printf "$3" >&3
            wait $!]=] sh "${command}" "${wait}" "${keys}"
                        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
        file(READ ${WORK}/screen text)
        set(run_status ${status} PARENT_SCOPE)
        set(run_text "${text}" PARENT_SCOPE)
    endfunction()

    # A task typed in Cyrillic keeps its letters whatever the console's code page (--count has
    # the program say that it reads the terminal).
    type_on_console("Ctrl+Z" [[h\rВолк\r\r(x)\r*\r\r\r]] --count)
    string(FIND "${run_text}" " > Волк" typed)
    if(NOT run_status EQUAL 0 OR typed LESS 0)
        fail("a task typed at the console" "status ${run_status}, output ${run_text}")
    endif()

    # Ctrl+C while the progress line shows (the search, then the count, some seconds each) ends
    # the program as a failure: STATUS_CONTROL_C_EXIT, whose low eight bits (58) wine passes on.
    file(WRITE ${WORK}/long.tsk "h\r\nA 4000\r\nB 4000\r\nC 1\r\n\r\n*\r\n* *\r\n")
    type_on_console("states, crossings" [[\003]] --count long.tsk)
    string(FIND "${run_text}" "Найдено решение" solved)
    if(NOT run_status EQUAL 58 OR NOT solved LESS 0)
        fail("Ctrl+C in a search" "status ${run_status}, output ${run_text}")
    endif()

else()
    message(FATAL_ERROR "no case ${CASE}")
endif()

if(failures)
    message(FATAL_ERROR "${CASE} failed:${failures}")
endif()
