# Build helpers shared by every area of the module.

# ccache. Paths below the
# source folder are hashed relatively (CCACHE_BASEDIR) and the build folder
# is left out of the hash, so worktrees and clones of the project in other
# folders share one cache; QtTest's folder defines name the clone's folders
# and are overridden by constants (see below), so they stay out of the hash.
find_program(KALDO_CCACHE ccache)
if(KALDO_CCACHE)
  set(_kaldo_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_*
      ${KALDO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_kaldo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_kaldo_launcher})
endif()

# lld links the large shared libraries of the module and of the tests in a
# fifth of the time the default linker takes.
find_program(KALDO_LLD ld.lld)
if(KALDO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(KALDO_QT_LIBS Qt6::Core Qt6::Gui Qt6::Sql Qt6::Network Qt6::Xml)
set(KALDO_QT_WIDGET_LIBS Qt6::Widgets Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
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

# Each area's sources build as a few large translation units (unity
# sources): the Qt headers are read once a batch instead of once a file.
# No precompiled header: on these machines loading one (some 350 MB for
# Qt's module headers) costs a compiler as much as reading the headers.
set(KALDO_UNITY_BATCH 16 CACHE STRING "Sources per unity translation unit (0: one unit a source)")

set(KALDO_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity translation unit (0: one unit a file)")

# kaldo_unity(target [batch]): the target's sources as unity sources, in
# groups of at most <batch> files. Files whose file-local names (anonymous
# namespaces, file statics) repeat go to different groups
# (unity_groups.py), so one file's helper never meets another's of the same
# name: a redefinition at best, a silent overload at worst. Sources marked
# SKIP_UNITY_BUILD_INCLUSION, or with compile definitions or options of
# their own (set before this call), build on their own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(kaldo_unity target)
  set(_batch ${KALDO_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(_batch ${ARGV1})
  endif()
  if(NOT _batch GREATER 0)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_candidates)
  foreach(_src ${_sources})
    if(NOT _src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_dir})
    # A file with definitions or options of its own builds alone: in a
    # unit they would be lost.
    get_source_file_property(_skip ${_src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_definitions ${_src} COMPILE_DEFINITIONS)
    get_source_file_property(_options ${_src} COMPILE_OPTIONS)
    if(NOT _skip AND NOT _definitions AND NOT _options)
      list(APPEND _candidates ${_src})
    endif()
  endforeach()
  if(NOT _candidates)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py ${_batch} ${_candidates}
                  OUTPUT_VARIABLE _groups COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" _groups "${_groups}")
  # The units include their files by paths relative to the unit, so the
  # units of two clones (each with its build folder inside) are the same
  # text and ccache serves one clone's objects to the other; CMake's own
  # unity sources name the files by absolute paths.
  set(_unit_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(_units)
  foreach(_line ${_groups})
    if(_line MATCHES "^([0-9]+) (.+)$")
      set(_group ${CMAKE_MATCH_1})
      set(_src ${CMAKE_MATCH_2})
      cmake_path(RELATIVE_PATH _src BASE_DIRECTORY ${_unit_dir} OUTPUT_VARIABLE _relative)
      string(APPEND _unit_${_group} "#include \"${_relative}\"\n")
      list(APPEND _units ${_group})
      set_source_files_properties(${_src} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _units)
  foreach(_group ${_units})
    # Written only when the text changes, so a configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${_unit_dir}/unit_${_group}.cpp CONTENT "${_unit_${_group}}" @ONLY)
    target_sources(${target} PRIVATE ${_unit_dir}/unit_${_group}.cpp)
    # GCC reads each file of a unit as an included file, so a class of a
    # file holding a type of the file's own anonymous namespace looks like a
    # header's class using a file-local type (-Wsubobject-linkage); as the
    # file's own translation unit it is not one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${_unit_dir}/unit_${_group}.cpp PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()

# QtTest defines its build folder per test; one value for all (tests find
# their data through KALDO_TEST_DATA instead) names no folder of this clone,
# so other clones share the compiled tests through ccache.
function(kaldo_same_testcase_dir target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR "-DQT_TESTCASE_BUILDDIR=\".\""
                         -UQT_TESTCASE_SOURCEDIR "-DQT_TESTCASE_SOURCEDIR=\".\"")
endfunction()

# kaldo_area(<name> [CORE_DEPS ...] [DEPS ...] [CORE_LIBS ...] [LIBS ...])
#   src/<name>/core/*.cpp  -> static library <name>_core (no Qt Widgets)
#   src/<name>/*.cpp       -> static library <name> (windows), linking <name>_core
# Sources are globbed so each change only adds files. Both libraries build
# as unity sources (kaldo_unity).
function(kaldo_area name)
  cmake_parse_arguments(A "" "" "CORE_DEPS;DEPS;CORE_LIBS;LIBS" ${ARGN})
  file(GLOB _core CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/*.h)
  file(GLOB _ui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_core)
    add_library(${name}_core STATIC ${_core})
    target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name}_core PUBLIC ${A_CORE_DEPS} ${KALDO_QT_LIBS} ${A_CORE_LIBS})
    kaldo_unity(${name}_core)
    set_property(GLOBAL APPEND PROPERTY KALDO_AREA_LIBS ${name}_core)
  endif()
  if(_ui)
    add_library(${name} STATIC ${_ui})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(_core)
      target_link_libraries(${name} PUBLIC ${name}_core)
    endif()
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${KALDO_QT_LIBS} ${KALDO_QT_WIDGET_LIBS} ${A_LIBS})
    kaldo_unity(${name})
    set_property(GLOBAL APPEND PROPERTY KALDO_AREA_LIBS ${name})
  endif()
endfunction()

# kaldo_testbed(): every area's libraries and the test support in one
# shared library, linked once; the test programs and the fake services link
# it instead of linking the static areas again each.
function(kaldo_testbed)
  get_property(_area_libs GLOBAL PROPERTY KALDO_AREA_LIBS)
  set(_libs ${_area_libs} kaldo_test_support)
  set(_whole)
  set(_imported)
  foreach(_lib ${_libs})
    list(APPEND _whole $<TARGET_FILE:${_lib}>)
    get_target_property(_deps ${_lib} LINK_LIBRARIES)
    foreach(_dep ${_deps})
      if(_dep MATCHES "::")
        list(APPEND _imported ${_dep})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _imported)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kaldo_testbed.cpp CONTENT "// the areas and the test support, linked once\n")
  add_library(kaldo_testbed SHARED ${CMAKE_BINARY_DIR}/kaldo_testbed.cpp)
  target_link_libraries(kaldo_testbed PRIVATE -Wl,--whole-archive ${_whole} -Wl,--no-whole-archive ${_libs})
  target_link_options(kaldo_testbed PRIVATE -Wl,--no-undefined)
  add_dependencies(kaldo_testbed ${_libs})
  target_include_directories(kaldo_testbed INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(kaldo_testbed INTERFACE ${_imported} Qt6::Test)
endfunction()

# kaldo_tests([LIBS ...] [ENV ...]):
# every tests/<area>/tst_*.cpp is one ctest test, <area>/<file name>. The
# files of a folder link into one program, <area>_tests, built as unity
# sources and run with the file's name (support/TestesAgrupados.h); a file
# with a main of its own (`int main(` at the start of a line) is a program of its own,
# <area>_<file name>. LIBS: libraries outside the areas.
function(kaldo_tests)
  cmake_parse_arguments(A "" "" "LIBS;ENV" ${ARGN})
  get_filename_component(_area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(_grouped)
  foreach(_src ${_tests})
    file(STRINGS ${_src} _own_main REGEX "^int main\\(")
    if(_own_main)
      get_filename_component(_name ${_src} NAME_WE)
      set(_target ${_area}_${_name})
      add_executable(${_target} ${_src})
      kaldo_test_program(${_target} "${A_LIBS}")
      kaldo_add_test(${_area} ${_name} ${_target} "" "${A_ENV}")
    else()
      list(APPEND _grouped ${_src})
    endif()
  endforeach()
  if(NOT _grouped)
    return()
  endif()
  set(_target ${_area}_tests)
  add_executable(${_target} ${_grouped})
  kaldo_test_program(${_target} "${A_LIBS};kaldo_test_main")
  target_compile_options(${_target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/TestesAgrupados.h)
  kaldo_unity(${_target} ${KALDO_TEST_UNITY_BATCH})
  foreach(_src ${_grouped})
    get_filename_component(_name ${_src} NAME_WE)
    kaldo_add_test(${_area} ${_name} ${_target} ${_name} "${A_ENV}")
  endforeach()
endfunction()

# A test program links the testbed; its debug information is lines only
# (-g1: backtraces name functions and lines), which costs a fifth less to
# compile than full information and is all a failing test needs.
function(kaldo_test_program target libs)
  target_link_libraries(${target} PRIVATE kaldo_testbed ${libs})
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-g1>)
  kaldo_same_testcase_dir(${target})
endfunction()

function(kaldo_add_test area name target argument env)
  add_test(NAME ${area}/${name} COMMAND ${target} ${argument})
  set_tests_properties(${area}/${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALDO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;${env}"
    TIMEOUT 300)
endfunction()

# kaldo_moc_project_includes(): every moc of the project reads our own
# headers only (cmake/moc-project-includes.sh.in): moc follows every include
# it finds, and Qt's and the system's headers made nine tenths of its time,
# which no build step saves (ccache does not cache moc). Called once, after
# every target is defined.
function(kaldo_moc_project_includes)
  get_target_property(_kaldo_real_moc Qt6::moc LOCATION)
  set(_wrapper ${CMAKE_BINARY_DIR}/kaldo-moc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-project-includes.sh.in ${_wrapper}
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE @ONLY)
  _kaldo_moc_wrapper_in(${CMAKE_SOURCE_DIR} ${_wrapper})
endfunction()

function(_kaldo_moc_wrapper_in dir wrapper)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
      get_target_property(_automoc ${_t} AUTOMOC)
      if(_automoc)
        set_property(TARGET ${_t} PROPERTY AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    _kaldo_moc_wrapper_in(${_d} ${wrapper})
  endforeach()
endfunction()

# kaldo_path_constant(target name value): `const char name[]` holding value,
# a path of this clone or build (generator expressions allowed), compiled in
# a file of its own. A path in a compile definition would differ from clone
# to clone and keep ccache from serving the objects that use it.
function(kaldo_path_constant target name value)
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.cpp)
  file(GENERATE OUTPUT ${_file} CONTENT "extern const char ${name}[];\nconst char ${name}[] = \"${value}\";\n")
  set_source_files_properties(${_file} PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOMOC ON)
  target_sources(${target} PRIVATE ${_file})
endfunction()
