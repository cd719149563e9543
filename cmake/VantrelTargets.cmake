# Helpers shared by every folder of src/, tests/ and bench/.
#
#   vd_library(<name> [LIBS ...])   static library vd_<name> from the *.cpp of the folder
#                                   (subfolders are separate libraries with their own CMakeLists)
#   vd_test(<name> [QT] [LIBS ...]) GoogleTest program from the *.cpp of the folder, run by CTest;
#                                   QT gives it a QApplication (widgets under the offscreen platform)
#   vd_bench(<name> [QT] [LIBS ...])  Google Benchmark program from the *.cpp of the folder (QT: with a Qt application)

set(VD_WARNINGS -Wall -Wextra)

function(vd_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vd_${name} STATIC ${sources} ${headers})
  target_include_directories(vd_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(vd_${name} PRIVATE ${VD_WARNINGS})
  target_link_libraries(vd_${name} PUBLIC ${ARG_LIBS})
endfunction()

function(vd_test name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_QT)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    set(main_lib GTest::gtest vd_ui Qt6::Widgets Qt6::Test)
  else()
    set(main_lib GTest::gtest_main)
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${VD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main_lib} GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VD_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VD_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(VD_SANITIZE)
    list(APPEND environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/leak_suppressions.txt")
  endif()
  # A backstop only, against a program that hangs where no test's own bound looks: the tests' bounds
  # follow the load, and a whole program may take ten times its quiet time on a busy machine.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 3600)
endfunction()

function(vd_bench name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Every program's benchmarks check their work (bench/support/bench_checks.h); its main() says
  # through the exit status whether they all passed.
  list(APPEND sources ${PROJECT_SOURCE_DIR}/bench/support/bench_checks.cpp)
  if(ARG_QT)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/bench/support/qt_bench_main.cpp)
    list(APPEND ARG_LIBS Qt6::Widgets vd_ui)
  else()
    list(APPEND sources ${PROJECT_SOURCE_DIR}/bench/support/bench_main.cpp)
    list(APPEND ARG_LIBS Qt6::Core)
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(vd_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# vd_e2e_test(<script.py> [CUPS] [TIMEOUT s])
#   One test of tests/e2e/ (named e2e_<script name less _test>): the script runs the real program under its own
#   Xvfb, openbox and accessibility bus through tests/e2e/vd_e2e.py. CUPS runs it inside
#   tests/printing/cups/cups_end_to_end.sh, which gives it a private cupsd with a cups-pdf queue.
function(vd_e2e_test script)
  cmake_parse_arguments(ARG "CUPS" "TIMEOUT" "" ${ARGN})
  get_filename_component(stem ${script} NAME_WE)
  string(REGEX REPLACE "_test$" "" stem ${stem})
  get_filename_component(script ${script} ABSOLUTE)
  set(name e2e_${stem})
  set(command /usr/bin/python3 ${script})
  if(ARG_CUPS)
    set(command bash ${PROJECT_SOURCE_DIR}/tests/printing/cups/cups_end_to_end.sh ${command})
  endif()
  if(NOT ARG_TIMEOUT)
    # A backstop only: the script's own waits, and its whole run, follow the machine's load (240 s
    # stretched up to ten times), so CTest's limit lies above the longest that run may take.
    set(ARG_TIMEOUT 2700)
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS e2e ENVIRONMENT
    "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/e2e;VD_E2E_NAME=${name};VD_E2E_PROGRAM_DIR=${VD_PROGRAM_DIR};VD_E2E_MAKE_ACCOUNT_SET=$<TARGET_FILE:vd_make_first_account_set>;VD_E2E_OUTPUT=${CMAKE_BINARY_DIR}/test-output/e2e")
endfunction()
