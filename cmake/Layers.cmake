# Every layer is a static library built from the .cpp files of one folder. Its include root holds only
# that folder, under the name the code includes it by ("engine/Clip.h", "art/Logo.h"), so a layer sees
# the headers of itself and of the layers it links, and nothing above: a wrong-way include does not build.
function(valdorn5_include_root target prefix scope)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

function(valdorn5_layer target prefix)
  cmake_parse_arguments(LAYER "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${target} STATIC ${sources})
  valdorn5_include_root(${target} ${prefix} PUBLIC)
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  valdorn5_warnings(${target})
  valdorn5_sanitize(${target})
endfunction()

# A layer of headers only (nothing to compile), with the same include root.
function(valdorn5_header_layer target prefix)
  add_library(${target} INTERFACE)
  valdorn5_include_root(${target} ${prefix} INTERFACE)
endfunction()
