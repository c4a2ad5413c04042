# Every target of ours links this PRIVATE, so warnings stay on our code only.
add_library(ferrywise_warnings INTERFACE)
target_compile_options(ferrywise_warnings INTERFACE -Wall -Wextra -Wpedantic)
# FERRYWISE_WERROR makes every warning an error; ./test builds so, packagers need not.
option(FERRYWISE_WERROR "Treat warnings as errors" OFF)
if(FERRYWISE_WERROR)
    target_compile_options(ferrywise_warnings INTERFACE -Werror)
endif()
