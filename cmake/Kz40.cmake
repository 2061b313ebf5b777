# Helpers shared by every folder of the project.

set(KZ40_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A tree built once from nothing (CI, a fresh clone without ccache) and a
# developer's tree kept warm by ccache want different things:
# - KZ40_LIMPIA (on where ccache is absent; .ci/run and
#   tools/tiempo-compilacion.sh turn it on): precompiled headers, unity
#   batches and line-table debug information (-g1: backtraces with file and
#   line, about a quarter less compile time and far smaller objects). The
#   optimisation (-O2) is the same either way, so tests run the shipped code.
# - Off (ccache found): one object per file and full debug information. A
#   unity batch names its sources by absolute path and a .gch is rewritten in
#   each tree, so both would turn a shared cache's hits into misses.
# Each of KZ40_PCH, KZ40_UNITY and KZ40_DEPURACION can still be set alone.
if(CCACHE_PROGRAM)
  set(_kz40_limpia_defecto OFF)
else()
  set(_kz40_limpia_defecto ON)
endif()
option(KZ40_LIMPIA "Compilación desde cero sin ccache (CI): PCH, lotes unity y depuración ligera" ${_kz40_limpia_defecto})
# Such a tree would only fill the cache with misses (and preprocess each file
# once more to look for them).
if(KZ40_LIMPIA)
  unset(CMAKE_CXX_COMPILER_LAUNCHER)
endif()

# Precompiled headers: three layered headers under cmake/pch (Nucleo.h: the
# standard library and Qt Core; Ventanas.h: and the widgets; Pruebas.h: and
# GoogleTest), each compiled once by a small owner target and reused by every
# library and test of its kind, so the Qt headers are parsed three times per
# build instead of once per file.
option(KZ40_PCH "Cabeceras precompiladas compartidas" ${KZ40_LIMPIA})

# Unity builds: the sources of each library and test program are compiled in
# batches of up to KZ40_UNITY_LOTE files, so the project headers, templates and
# precompiled header a batch shares are read and instantiated once.
option(KZ40_UNITY "Compilación por lotes (unity build)" ${KZ40_LIMPIA})
set(KZ40_UNITY_LOTE 12 CACHE STRING "Fuentes por lote de la compilación unity")

# Debug information of RelWithDebInfo: "completa" (-g) or "lineas" (-g1).
if(KZ40_LIMPIA)
  set(_kz40_depuracion_defecto lineas)
else()
  set(_kz40_depuracion_defecto completa)
endif()
set(KZ40_DEPURACION ${_kz40_depuracion_defecto} CACHE STRING "Información de depuración: completa (-g) o lineas (-g1)")
set_property(CACHE KZ40_DEPURACION PROPERTY STRINGS completa lineas)
if(KZ40_DEPURACION STREQUAL "lineas")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole tree, every
# library, program and test (tools/sanear.sh, `make sanear`: a tree of its
# own, build-san). An undefined behaviour ends the program as an address
# fault does, so that a report fails the test that met it. Such a tree is a
# developer's: the other tree choices stay as above, so ccache serves it too.
option(KZ40_SANEAR "AddressSanitizer y UndefinedBehaviorSanitizer en todo el árbol" OFF)
if(KZ40_SANEAR)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # A program that is not instrumented loads an instrumented module only
  # with AddressSanitizer's runtime loaded before everything else (LD_PRELOAD).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE KZ40_SANEAR_PRECARGA OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

set(KZ40_PCH_VACIO ${PROJECT_BINARY_DIR}/pch/vacio.cpp)
if(NOT EXISTS ${KZ40_PCH_VACIO})
  file(WRITE ${KZ40_PCH_VACIO} "// Owner of a shared precompiled header.\n")
endif()

# _kz40_pch(<target> nucleo|ventanas|pruebas)
function(_kz40_pch target clase)
  if(NOT KZ40_PCH)
    return()
  endif()
  set(owner kz40_pch_${clase})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${KZ40_PCH_VACIO})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    # The same flags as the users: a header compiled with other options or
    # macros would be ignored (GCC says so under -Winvalid-pch).
    target_compile_options(${owner} PRIVATE ${KZ40_WARNINGS})
    if(clase STREQUAL "nucleo")
      target_link_libraries(${owner} PRIVATE Qt6::Core)
      target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Nucleo.h)
    elseif(clase STREQUAL "ventanas")
      target_link_libraries(${owner} PRIVATE Qt6::Widgets)
      target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Ventanas.h)
    else()
      target_link_libraries(${owner} PRIVATE Qt6::Widgets GTest::gtest)
      target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Pruebas.h)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  # The moc output of a target is compiled without it: most targets have no
  # class for moc and their mocs_compilation.cpp is one line, and loading a
  # precompiled header of 150-200 MB costs seconds where that line costs none.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Sources compiled on their own even in a unity build: each one repeats a name
# of an anonymous namespace (or a file-static) that another source of its
# target also defines. Paths from the source root.
include(${CMAKE_CURRENT_LIST_DIR}/FueraDeLotes.cmake)

# _kz40_unity(<target>)
function(_kz40_unity target)
  if(NOT KZ40_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KZ40_UNITY_LOTE})
  # In a batch every source is an included file, and GCC then warns of each
  # class of a .cpp that holds a type of the anonymous namespace.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # Every listed source of this folder, also those added later by target_sources.
  file(RELATIVE_PATH carpeta ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(ruta ${KZ40_FUERA_DE_LOTES})
    if(ruta MATCHES "^${carpeta}/")
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${ruta} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# True when a target (or a list of dependencies) brings in widgets.
function(_kz40_con_ventanas out)
  set(r OFF)
  foreach(d ${ARGN})
    if(d STREQUAL "Qt6::Widgets")
      set(r ON)
    elseif(TARGET ${d})
      get_target_property(v ${d} KZ40_VENTANAS)
      if(v)
        set(r ON)
      endif()
    endif()
  endforeach()
  set(${out} ${r} PARENT_SCOPE)
endfunction()

# kz40_library(<name> SOURCES ... [DEPS ...])
# A static library whose headers are reached as "<folder>/<file>.h" from the source root.
function(kz40_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generado)
  target_compile_options(${name} PRIVATE ${KZ40_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  _kz40_con_ventanas(ventanas ${A_DEPS})
  set_target_properties(${name} PROPERTIES KZ40_VENTANAS ${ventanas})
  if(ventanas)
    _kz40_pch(${name} ventanas)
  else()
    _kz40_pch(${name} nucleo)
  endif()
  _kz40_unity(${name})
endfunction()

# kz40_test(<name> SOURCES ... DEPS ... [EN_X [PARTES <n>]])
# One GoogleTest executable run by ctest offscreen, with the shared test main.
# EN_X: a program of the real X server (its main starts its own Xvfb), run
# twice, at 1024x768 as <name> and at 1366x768 as <name>_1366. PARTES <n>
# splits each run into n shards by GoogleTest's own sharding (<name>_1de<n>,
# <name>_1366_1de<n> ...): every shard starts its own server, so shards run
# beside one another and none comes near the time-out on a small machine.
function(kz40_test name)
  cmake_parse_arguments(A "EN_X" "PARTES" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${KZ40_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} pruebas GTest::gtest)
  _kz40_pch(${name} pruebas)
  _kz40_unity(${name})
  set(entorno "KZ40_PLANTILLAS=${KZ40_PLANTILLAS_DIR};KZ40_FUENTES=${PROJECT_SOURCE_DIR}")
  if(A_EN_X)
    if(NOT A_PARTES)
      set(A_PARTES 1)
    endif()
    math(EXPR ultima "${A_PARTES} - 1")
    foreach(tamano 1024x768 1366x768)
      if(tamano STREQUAL "1024x768")
        set(prueba ${name})
      else()
        set(prueba ${name}_1366)
      endif()
      foreach(parte RANGE 0 ${ultima})
        if(A_PARTES EQUAL 1)
          set(nombre ${prueba})
          set(reparto "")
        else()
          math(EXPR numero "${parte} + 1")
          set(nombre ${prueba}_${numero}de${A_PARTES})
          set(reparto ";GTEST_TOTAL_SHARDS=${A_PARTES};GTEST_SHARD_INDEX=${parte}")
        endif()
        add_test(NAME ${nombre} COMMAND ${name} --pantalla=${tamano})
        # Started first: they mostly wait on the server, the others fill the cores.
        set_tests_properties(${nombre} PROPERTIES ENVIRONMENT "${entorno}${reparto}" TIMEOUT 900 COST 1000)
      endforeach()
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${entorno}" TIMEOUT 600)
  endif()
  if(TARGET plantillas)
    add_dependencies(${name} plantillas)
  endif()
endfunction()

# Kz40's four-part version, written into the program as an ELF note
# (app/NotaVersion.cpp) and read from the file by Sorvent.
if("${PROJECT_VERSION_TWEAK}" STREQUAL "")
  set(KZ40_VERSION_NOTA "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
else()
  set(KZ40_VERSION_NOTA "${PROJECT_VERSION}")
endif()
