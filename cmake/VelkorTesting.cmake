# GoogleTest is built from the Debian sources with whichever compiler this tree
# uses, so the cross build and the sanitizer build get a matching copy.
set(VELKOR_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source folder")

if(VELKOR_TESTS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VELKOR_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# velkor_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One test executable, registered with ctest as one test. In the cross build
# ctest runs it through the Wine runner (the cross-compiling emulator).
function(velkor_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 300)
endfunction()
