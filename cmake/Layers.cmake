# Include views: how the build holds every layer to what it may include.
#
# Every game source includes by path from src/ ("engine/Log.h",
# "quiz/HoldRing.h"). A library does not get src/ on its include path but a
# view of it: a folder in the build tree of links into src/, one for each
# folder (or single header) the library may include. An include of anything
# else is not found, so an include against the layers fails to compile.

# trivora_make_view(NAME ENTRY...) : makes the view NAME of the entries
# (paths under src/, a folder or a file) and sets NAME_DIR to its folder.
function(trivora_make_view name)
  set(root "${CMAKE_BINARY_DIR}/include-views/${name}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/${entry}")
      message(FATAL_ERROR "include view ${name}: src/${entry} does not exist")
    endif()
    get_filename_component(parent "${root}/${entry}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${entry}" "${root}/${entry}" SYMBOLIC)
  endforeach()
  set(${name}_DIR "${root}" PARENT_SCOPE)
endfunction()

# trivora_include_view(TARGET ENTRY...) : TARGET compiles against a view of
# the entries only. Nothing is passed on to what links TARGET: each library
# names its own view.
function(trivora_include_view target)
  trivora_make_view(${target} ${ARGN})
  target_include_directories(${target} PRIVATE "${${target}_DIR}")
endfunction()

# trivora_layer(NAME DIR...) : one static library from every source file
# under the given folders of src/ (and an always-present translation unit,
# so that a folder without sources still makes a library).
function(trivora_layer name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources} "${CMAKE_SOURCE_DIR}/cmake/layer.cpp")
endfunction()
