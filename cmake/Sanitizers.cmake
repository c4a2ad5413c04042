# FERRYWISE_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer; any
# report ends the process, so a test that provokes one fails. Off by default: the Release build
# stays as it is.
option(FERRYWISE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# FERRYWISE_FUZZ (clang only) instruments everything for libFuzzer as well, and tests/fuzz then
# builds the fuzz targets instead of their corpus-replaying test programs.
option(FERRYWISE_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(FERRYWISE_SANITIZE OR FERRYWISE_FUZZ)
    set(ferrywise_sanitizers address,undefined)
    if(FERRYWISE_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "FERRYWISE_FUZZ needs clang (CXX=clang++)")
        endif()
        string(APPEND ferrywise_sanitizers ",fuzzer-no-link")
    endif()
    add_compile_options(-fsanitize=${ferrywise_sanitizers} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# FERRYWISE_THREAD_SANITIZE builds everything with ThreadSanitizer, for the tests of the parallel
# search (CTest label "threads"); it cannot go with the sanitizers above.
option(FERRYWISE_THREAD_SANITIZE "Build with ThreadSanitizer" OFF)
if(FERRYWISE_THREAD_SANITIZE)
    if(FERRYWISE_SANITIZE OR FERRYWISE_FUZZ)
        message(FATAL_ERROR "FERRYWISE_THREAD_SANITIZE goes with neither FERRYWISE_SANITIZE nor FERRYWISE_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=thread)
endif()
