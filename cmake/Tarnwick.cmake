# Every library joins tarnwick_everything, which benchmarks and fuzz targets link.
add_library(tarnwick_everything INTERFACE)

# tarnwick_library(NAME DIR [DEPS ...]): a static library of every .cpp directly in DIR, and of the
# window descriptions (.form) there.
# Folders add files without touching CMake; a sub-folder with its own CMakeLists.txt is a
# separate library.
function(tarnwick_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A window's description (<window>.form beside its code) is built in as a string constant.
  file(GLOB forms CONFIGURE_DEPENDS ${dir}/*.form)
  foreach(form ${forms})
    get_filename_component(formName ${form} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/forms/${formName}.form.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${form} -DOUT=${out} -DNAME=${formName} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedForm.cmake
      DEPENDS ${form} ${PROJECT_SOURCE_DIR}/cmake/EmbedForm.cmake
      COMMENT "Embedding ${formName}.form")
    list(APPEND sources ${out})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  target_link_libraries(tarnwick_everything INTERFACE ${name})
endfunction()

# tarnwick_test(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp directly in DIR,
# labelled "unit" so the sanitizer run can pick the unit tests.
function(tarnwick_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests read from the source tree and write only below their build folder.
  target_compile_definitions(${name} PRIVATE TARNWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             TARNWICK_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  # One ctest test per program: starting a process per test case costs more than the cases do
  # (fonts and canvas set-up), most of all under the sanitizers. A failure prints the cases.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS unit)
  set_property(GLOBAL APPEND PROPERTY TARNWICK_UNIT_TESTS ${name})
endfunction()
