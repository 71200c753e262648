# One library per layer folder. Sources are picked up from the folder itself
# (subfolders included), so adding a file needs no edit here.
set(TARVELUNE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# The headers that stop a rules library from including widgets, painters or
# printers: first on its include path, they end the build with a clear error.
set(TARVELUNE_SEM_JANELAS ${CMAKE_CURRENT_LIST_DIR}/sem-janelas)

# A subsystem's business rules: a library of its own that sees Qt Core and
# Sql only (its own precompiled header; a widget header stops the build).
function(tarvelune_rules_target target)
  target_include_directories(${target} BEFORE PRIVATE ${TARVELUNE_SEM_JANELAS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${TARVELUNE_WARNINGS})
  if(TARGET tarvelune_pch_regras AND NOT target STREQUAL tarvelune_pch_regras)
    target_precompile_headers(${target} REUSE_FROM tarvelune_pch_regras)
  endif()
endfunction()

# RULES names the folder's rule sources (relative to the folder): they form
# tarvelune_<name>_regras, which links Qt Core and Sql (and RULES_DEPENDS)
# only; everything else of the folder (the windows) forms tarvelune_<name>,
# which carries the rules' objects, so the libraries link as one.
function(tarvelune_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;RULES;RULES_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_RULES)
    set(rules_sources)
    foreach(rule ${ARG_RULES})
      list(APPEND rules_sources ${CMAKE_CURRENT_SOURCE_DIR}/${rule})
    endforeach()
    list(REMOVE_ITEM sources ${rules_sources})
    add_library(tarvelune_${name}_regras OBJECT ${rules_sources})
    target_link_libraries(tarvelune_${name}_regras PUBLIC Qt6::Core Qt6::Sql ${ARG_RULES_DEPENDS})
    tarvelune_rules_target(tarvelune_${name}_regras)
    list(APPEND sources $<TARGET_OBJECTS:tarvelune_${name}_regras>)
  endif()
  add_library(tarvelune_${name} ${TARVELUNE_LIBRARY_TYPE} ${sources})
  set_property(GLOBAL APPEND PROPERTY TARVELUNE_LIBRARIES tarvelune_${name})
  # Installed side by side: each finds the others in its own folder.
  set_target_properties(tarvelune_${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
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

# The sonames of the libraries in FILES (the files the build found), each
# once, as C string literals separated by commas, for a library the program
# loads when it first needs it instead of linking it.
function(tarvelune_sonames result)
  find_program(TARVELUNE_READELF NAMES readelf llvm-readelf REQUIRED)
  set(found "")
  set(literals "")
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND ${TARVELUNE_READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE read)
    string(REGEX MATCH "Library soname: \\[([^]]+)\\]" match "${dynamic}")
    if(NOT read EQUAL 0 OR NOT CMAKE_MATCH_1)
      message(FATAL_ERROR "No soname found in ${file}")
    endif()
    if(NOT CMAKE_MATCH_1 IN_LIST found)
      list(APPEND found ${CMAKE_MATCH_1})
      string(APPEND literals "\"${CMAKE_MATCH_1}\", ")
    endif()
  endforeach()
  set(${result} "${literals}" PARENT_SCOPE)
endfunction()
