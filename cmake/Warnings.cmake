# Every target of ours links this PRIVATE, so warnings stay on our code only.
add_library(ferrywise_warnings INTERFACE)
target_compile_options(ferrywise_warnings INTERFACE -Wall -Wextra -Wpedantic)
