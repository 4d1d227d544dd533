# Every layer is a static library built from the .cpp files of one folder. Its include root holds only
# that folder, under the name the code includes it by ("engine/Clip.h", "art/Logo.h"), so a layer sees
# the headers of itself and of the layers it links, and nothing above: a wrong-way include does not build.
function(valdorn5_layer target prefix)
  cmake_parse_arguments(LAYER "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${target} STATIC ${sources})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  valdorn5_warnings(${target})
  valdorn5_sanitize(${target})
endfunction()
