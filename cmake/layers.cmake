# The program's layers as targets, one way: each layer's sources are compiled
# against a folder of its own that holds only the layers it may use (links to
# src/<layer>), so an include of a higher layer is "file not found". src/README.md
# tells what each layer holds.
#
# Every build of the program makes its layers here (the main one, the sanitizer
# copy, the fuzz build), so the three cannot drift apart.

# Lowest first; each layer may use the ones named after it.
set(ZORANTE_LAYERS platform dbfile state screen dialogs diary calculator extras database cli shell)
set(ZORANTE_USES_platform)
# The byte layer of a database's files: the platform's files in, plain values out.
set(ZORANTE_USES_dbfile platform)
set(ZORANTE_USES_state platform)
set(ZORANTE_USES_screen platform state)
set(ZORANTE_USES_dialogs platform state screen)
set(ZORANTE_USES_diary platform state screen dialogs)
set(ZORANTE_USES_calculator platform state screen dialogs)
set(ZORANTE_USES_extras platform state screen dialogs)
set(ZORANTE_USES_database platform dbfile state screen dialogs diary calculator extras)
# The command line (zorante --list, --export, ...): the platform's files and the
# byte layer of the database, no screen, no program state, no operation of the screen.
set(ZORANTE_USES_cli platform dbfile)
set(ZORANTE_USES_shell platform dbfile state screen dialogs diary calculator extras database cli)

# A layer whose folder is not src/<layer>.
set(ZORANTE_DIR_cli shell/cli)

# Libraries a layer links (Debian: libcli11-dev libcsv-dev nlohmann-json3-dev).
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_path(CSV_INCLUDE_DIR csv.h REQUIRED)
find_library(CSV_LIBRARY csv REQUIRED)
set(ZORANTE_LIBS_cli CLI11::CLI11 nlohmann_json::nlohmann_json ${CSV_LIBRARY})
set(ZORANTE_INCLUDES_cli ${CSV_INCLUDE_DIR})

# The folder of a layer under src/.
function(zorante_dir out layer)
  if(DEFINED ZORANTE_DIR_${layer})
    set(${out} ${ZORANTE_DIR_${layer}} PARENT_SCOPE)
  else()
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# <dir>/<layer> for every layer of the list. The program's layers see the
# platform's own files but not its two faces (terminal/, fake/); a face sees them.
# A layer in a folder of another (shell/cli) is seen through that one's link when
# both are listed, else alone.
function(zorante_view dir root faces)
  # Made afresh each time: a link that a layer no longer may use must not stay.
  if(NOT IS_ABSOLUTE "${dir}")
    message(FATAL_ERROR "zorante_view: not an absolute folder: '${dir}'")
  endif()
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  foreach(layer ${ARGN})
    zorante_dir(sub ${layer})
    get_filename_component(parent ${sub} DIRECTORY)
    if(parent)
      list(FIND ARGN ${parent} listed)
      if(listed EQUAL -1)
        file(MAKE_DIRECTORY ${dir}/${parent})
        file(CREATE_LINK ${root}/src/${sub} ${dir}/${sub} SYMBOLIC)
      endif()
    elseif(layer STREQUAL "platform" AND NOT faces)
      file(MAKE_DIRECTORY ${dir}/platform)
      file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${root}/src/platform/*)
      foreach(f ${files})
        get_filename_component(name ${f} NAME)
        file(CREATE_LINK ${f} ${dir}/platform/${name} SYMBOLIC)
      endforeach()
    else()
      file(CREATE_LINK ${root}/src/${layer} ${dir}/${layer} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# zorante_layers(ROOT <repo> SUFFIX <s> [HEADER_CHECK] [FAKE_FACE] [TERMINAL_FACE]
#                [OPTIONS ...] [DEFINITIONS ...] [LINK_OPTIONS ...])
# Defines an object library <layer><s> per layer, and the faces asked for:
# fake_face<s> (tests) and terminal<s> (people). OPTIONS, DEFINITIONS and
# LINK_OPTIONS go to every one of them. ZORANTE_PROGRAM<s> (in the caller's scope)
# lists the layers, to be linked whole into an executable with one face.
# HEADER_CHECK compiles every header of a layer once against that layer's folder,
# so a header of its own that includes a higher layer fails too.
function(zorante_layers)
  cmake_parse_arguments(Z "HEADER_CHECK;FAKE_FACE;TERMINAL_FACE" "ROOT;SUFFIX"
                        "OPTIONS;DEFINITIONS;LINK_OPTIONS" ${ARGN})
  set(views ${CMAKE_BINARY_DIR}/layers)
  set(program)
  foreach(layer ${ZORANTE_LAYERS})
    set(t ${layer}${Z_SUFFIX})
    zorante_view(${views}/${layer} ${Z_ROOT} FALSE ${ZORANTE_USES_${layer}} ${layer})
    zorante_dir(sub ${layer})
    file(GLOB sources CONFIGURE_DEPENDS ${Z_ROOT}/src/${sub}/*.cpp)
    if(Z_HEADER_CHECK)
      file(GLOB headers RELATIVE ${Z_ROOT}/src CONFIGURE_DEPENDS ${Z_ROOT}/src/${sub}/*.h)
      set(check "// Every header of the layer, against the layers it may use.\n")
      foreach(h ${headers})
        string(APPEND check "#include \"${h}\"\n")
      endforeach()
      file(GENERATE OUTPUT ${views}/${layer}_headers.cpp CONTENT "${check}")
      list(APPEND sources ${views}/${layer}_headers.cpp)
    endif()
    if(NOT sources)
      continue()   # headers only, and not checked in this build
    endif()
    add_library(${t} OBJECT ${sources})
    target_include_directories(${t} PRIVATE ${views}/${layer})
    target_include_directories(${t} SYSTEM PRIVATE ${ZORANTE_INCLUDES_${layer}})
    target_link_libraries(${t} PUBLIC ${ZORANTE_LIBS_${layer}})
    list(APPEND program ${t})
  endforeach()

  set(faces)
  if(Z_FAKE_FACE)
    zorante_view(${views}/fake ${Z_ROOT} TRUE platform)
    file(GLOB sources CONFIGURE_DEPENDS ${Z_ROOT}/src/platform/fake/*.cpp)
    add_library(fake_face${Z_SUFFIX} OBJECT ${sources})
    target_include_directories(fake_face${Z_SUFFIX} PRIVATE ${views}/fake)
    list(APPEND faces fake_face${Z_SUFFIX})
  endif()
  if(Z_TERMINAL_FACE)
    set(CURSES_NEED_WIDE TRUE)
    set(CURSES_NEED_NCURSES TRUE)
    find_package(Curses REQUIRED)
    zorante_view(${views}/terminal ${Z_ROOT} TRUE platform)
    file(GLOB sources CONFIGURE_DEPENDS ${Z_ROOT}/src/platform/terminal/*.cpp)
    add_library(terminal${Z_SUFFIX} OBJECT ${sources})
    target_include_directories(terminal${Z_SUFFIX} PRIVATE ${views}/terminal ${CURSES_INCLUDE_DIRS})
    target_link_libraries(terminal${Z_SUFFIX} INTERFACE ${CURSES_LIBRARIES})
    list(APPEND faces terminal${Z_SUFFIX})
  endif()

  foreach(t ${program} ${faces})
    target_compile_options(${t} PUBLIC ${Z_OPTIONS})
    target_compile_definitions(${t} PUBLIC ${Z_DEFINITIONS})
    target_link_options(${t} PUBLIC ${Z_LINK_OPTIONS})
  endforeach()
  set(ZORANTE_PROGRAM${Z_SUFFIX} ${program} PARENT_SCOPE)
endfunction()
