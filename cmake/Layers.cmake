# Every layer is a static library built from the .cpp files of one folder, and is included by that
# folder's path from the source root ("engine/Clip.h", "host/sound/SoundPlayer.h"). Its include root
# holds only that folder, under the same path, so a layer sees the headers of itself and of the layers
# it links, and nothing above: a wrong-way include does not build.
function(valdorn5_include_root target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# SUBFOLDERS: folders below this one whose sources belong to the same layer (the host's windows, the
# hunt's HUD).
function(valdorn5_layer target)
  cmake_parse_arguments(LAYER "" "" "LINKS;SUBFOLDERS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS LAYER_SUBFOLDERS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${target} STATIC ${sources})
  valdorn5_include_root(${target} PUBLIC)
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  valdorn5_warnings(${target})
  valdorn5_sanitize(${target})
endfunction()

# A layer of headers only (nothing to compile), with the same include root.
function(valdorn5_header_layer target)
  cmake_parse_arguments(LAYER "" "" "LINKS" ${ARGN})
  add_library(${target} INTERFACE)
  valdorn5_include_root(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${LAYER_LINKS})
endfunction()
