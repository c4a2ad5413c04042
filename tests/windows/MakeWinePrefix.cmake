# cmake -DPREFIX=DIR -DEMULATOR=wine's-command -P MakeWinePrefix.cmake makes the wine prefix DIR
# (the emulator names it) unless a finished one is there, and waits until wine has settled.
if(EXISTS ${PREFIX}/system.reg AND EXISTS ${PREFIX}/.update-timestamp)
    return()
endif()
list(POP_BACK EMULATOR wine)
get_filename_component(folder ${wine} DIRECTORY)
find_program(wineboot wineboot HINTS ${folder} REQUIRED)
find_program(wineserver wineserver HINTS ${folder} /usr/lib/wine REQUIRED)
execute_process(COMMAND ${EMULATOR} ${wineboot} -i RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot -i failed (${status})")
endif()
execute_process(COMMAND ${EMULATOR} ${wineserver} -w)
