# nlohmann_json for a cross build: the library is headers alone, so the build machine's copy
# (nlohmann-json3-dev) serves any target; only its folder is put on the include path, never the
# build machine's /usr/include, whose C library headers are not the target's.
find_path(FERRYWISE_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers)
file(CREATE_LINK ${FERRYWISE_JSON_HEADERS}/nlohmann ${CMAKE_BINARY_DIR}/host-headers/nlohmann
     SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           ${CMAKE_BINARY_DIR}/host-headers)
