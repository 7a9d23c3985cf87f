# GoogleTest from Debian: the installed libgtest-dev for native builds, the sources of the
# googletest package (/usr/src/googletest) compiled with the cross compiler otherwise.
if(CMAKE_CROSSCOMPILING)
  set(VORNIK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VORNIK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Built once for the tests and never debugged here: no optimisation and no debugging
  # information, which takes a third of the time.
  target_compile_options(gtest PRIVATE -O0 -g0)
  target_compile_options(gtest_main PRIVATE -O0 -g0)
else()
  find_package(GTest REQUIRED)
endif()
