# Build helpers shared by every area of the module.

# ccache, with the sloppiness precompiled headers need. Paths below the
# source folder are hashed relatively (CCACHE_BASEDIR) and the build folder
# is left out of the hash, so worktrees and clones of the project in other
# folders share one cache; QtTest's folder defines name the clone's folders
# and are overridden by constants (see below), so they stay out of the hash.
find_program(KALDO_CCACHE ccache)
if(KALDO_CCACHE)
  set(_kaldo_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_*
      ${KALDO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_kaldo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_kaldo_launcher})
endif()

set(KALDO_QT_LIBS Qt6::Core Qt6::Gui Qt6::Sql Qt6::Network Qt6::Xml)
set(KALDO_QT_WIDGET_LIBS Qt6::Widgets Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Linked programs keep their debug information compressed: the test programs
# link every area statically and would take about 100 MB each otherwise.
# Objects stay as they are, so the ccache entries are unchanged.
add_link_options(LINKER:--compress-debug-sections=zlib)
# Debug information names paths below the source folder relatively, so the
# objects of two clones (other folders, other build folders) are the same
# and ccache, which then leaves the working folder out of its hash, serves
# one clone's objects to the other.
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GNU unique symbols would keep the library loaded after the host unloads it.
  add_compile_options(-fno-gnu-unique)
endif()
add_compile_definitions(QT_NO_KEYWORDS_FOR_SIGNALS QT_USE_QSTRINGBUILDER)

# Three precompiled headers: core libraries (no widgets), window libraries
# (-fPIC) and executables (-fPIE); every target reuses the one whose Qt
# modules, and so whose defines, match its own.
function(kaldo_setup_pch)
  set(_core_hdrs <QtCore/QtCore> <QtGui/QtGui> <QtSql/QtSql> <memory> <functional> <optional> <vector> <map>
                 <stdexcept>)
  set(_hdrs ${_core_hdrs} <QtWidgets/QtWidgets>)
  # Written only when the text changes: a rewrite on every configure would
  # rebuild and relink the carriers at each start of scripts/run.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kaldo_pch.cpp CONTENT "// precompiled header carrier\n")
  add_library(kaldo_pch_core STATIC ${CMAKE_BINARY_DIR}/kaldo_pch.cpp)
  target_link_libraries(kaldo_pch_core PUBLIC ${KALDO_QT_LIBS})
  target_precompile_headers(kaldo_pch_core PRIVATE ${_core_hdrs})
  add_library(kaldo_pch_lib STATIC ${CMAKE_BINARY_DIR}/kaldo_pch.cpp)
  target_link_libraries(kaldo_pch_lib PUBLIC ${KALDO_QT_LIBS} ${KALDO_QT_WIDGET_LIBS})
  target_precompile_headers(kaldo_pch_lib PRIVATE ${_hdrs})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kaldo_pch_main.cpp CONTENT "int main() { return 0; }\n")
  add_executable(kaldo_pch_exe ${CMAKE_BINARY_DIR}/kaldo_pch_main.cpp)
  target_link_libraries(kaldo_pch_exe PRIVATE ${KALDO_QT_LIBS} ${KALDO_QT_WIDGET_LIBS} Qt6::Test)
  target_precompile_headers(kaldo_pch_exe PRIVATE ${_hdrs} <QtTest/QtTest>)
  kaldo_same_testcase_dir(kaldo_pch_exe)
endfunction()

# QtTest defines its build folder per test; one value for all lets every
# test executable reuse the one precompiled header (tests find their data
# through KALDO_TEST_DATA instead). The value names no folder of this
# clone, so other clones share the compiled tests through ccache.
function(kaldo_same_testcase_dir target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR "-DQT_TESTCASE_BUILDDIR=\".\""
                         -UQT_TESTCASE_SOURCEDIR "-DQT_TESTCASE_SOURCEDIR=\".\"")
endfunction()

# kaldo_area(<name> [CORE_DEPS ...] [DEPS ...])
#   src/<name>/core/*.cpp  -> static library <name>_core (no Qt Widgets)
#   src/<name>/*.cpp       -> static library <name> (windows), linking <name>_core
# Sources are globbed so each change only adds files.
function(kaldo_area name)
  cmake_parse_arguments(A "" "" "CORE_DEPS;DEPS;CORE_LIBS;LIBS" ${ARGN})
  file(GLOB _core CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/*.h)
  file(GLOB _ui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_core)
    add_library(${name}_core STATIC ${_core})
    target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name}_core PUBLIC ${A_CORE_DEPS} ${KALDO_QT_LIBS} ${A_CORE_LIBS})
    target_precompile_headers(${name}_core REUSE_FROM kaldo_pch_core)
    set_property(GLOBAL APPEND PROPERTY KALDO_AREA_LIBS ${name}_core)
  endif()
  if(_ui)
    add_library(${name} STATIC ${_ui})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(_core)
      target_link_libraries(${name} PUBLIC ${name}_core)
    endif()
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${KALDO_QT_LIBS} ${KALDO_QT_WIDGET_LIBS} ${A_LIBS})
    target_precompile_headers(${name} REUSE_FROM kaldo_pch_lib)
    set_property(GLOBAL APPEND PROPERTY KALDO_AREA_LIBS ${name})
  endif()
endfunction()

# kaldo_tests(LIBS ...): one QtTest executable per tst_*.cpp of the current folder.
function(kaldo_tests)
  cmake_parse_arguments(A "" "" "LIBS;ENV" ${ARGN})
  get_filename_component(_area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_src ${_tests})
    get_filename_component(_name ${_src} NAME_WE)
    set(_target ${_area}_${_name})
    add_executable(${_target} ${_src})
    target_link_libraries(${_target} PRIVATE kaldo_test_support ${A_LIBS} Qt6::Test)
    target_precompile_headers(${_target} REUSE_FROM kaldo_pch_exe)
    kaldo_same_testcase_dir(${_target})
    add_test(NAME ${_area}/${_name} COMMAND ${_target})
    set_tests_properties(${_area}/${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALDO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;${A_ENV}"
      TIMEOUT 300)
  endforeach()
endfunction()
