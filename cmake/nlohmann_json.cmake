# JSON for Modern C++, header-only, from Debian's nlohmann-json3-dev (scripts/setup). The
# cross build must not search the host's /usr/include, which holds the host's C library: the
# headers are copied from there into a folder of the build's own, which both builds use.
find_path(VORNIK_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VORNIK_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(COPY ${VORNIK_NLOHMANN_JSON_DIR}/nlohmann DESTINATION ${VORNIK_JSON_INCLUDE})
add_library(vornik_json INTERFACE)
target_include_directories(vornik_json SYSTEM INTERFACE ${VORNIK_JSON_INCLUDE})
