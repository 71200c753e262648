# One library per layer folder. Sources are picked up from the folder itself
# (subfolders included), so adding a file needs no edit here.
set(TARVELUNE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

function(tarvelune_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(tarvelune_${name} STATIC ${sources})
  target_include_directories(tarvelune_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(tarvelune_${name} PRIVATE ${TARVELUNE_WARNINGS})
  target_link_libraries(tarvelune_${name} PUBLIC ${ARG_DEPENDS})
  if(TARGET tarvelune_pch)
    target_precompile_headers(tarvelune_${name} REUSE_FROM tarvelune_pch)
  endif()
endfunction()

# Tests: one QtTest executable per file. ENGINES lists the database engines the
# test runs on; each gets its own CTest entry with TARVELUNE_TEST_ENGINE set.
function(tarvelune_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENGINES;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tarvelune_testsupport ${ARG_LIBS} Qt6::Test)
  target_compile_options(${name} PRIVATE ${TARVELUNE_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM tarvelune_pch)
  if(NOT ARG_ENGINES)
    set(ARG_ENGINES sqlite)
  endif()
  foreach(engine ${ARG_ENGINES})
    add_test(NAME ${name}.${engine} COMMAND ${name})
    set_tests_properties(${name}.${engine} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVELUNE_TEST_ENGINE=${engine}"
      LABELS "${engine};${ARG_LABELS}"
      TIMEOUT 600)
    if(engine STREQUAL "odbc")
      set_tests_properties(${name}.${engine} PROPERTIES RESOURCE_LOCK odbc_database)
    endif()
  endforeach()
endfunction()
