# Helpers that turn the folders under src/ into libraries.

function(vrx_framework)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/framework/*.cpp)
  add_library(vrx_framework STATIC ${srcs})
  target_include_directories(vrx_framework PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vrx_framework PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
                        PkgConfig::FONTCONFIG PkgConfig::FREETYPE PkgConfig::XCB)
  set_target_properties(vrx_framework PROPERTIES AUTOMOC ON)
  if(VRX_PCH)
    # Every area reuses this one (same flags): only standard headers, so a
    # precompiled build and a plain one see the same names.
    target_precompile_headers(vrx_framework PRIVATE
      <algorithm> <array> <cmath> <cstdint> <cstdlib> <filesystem> <fstream>
      <functional> <map> <memory> <optional> <set> <sstream> <stdexcept>
      <string> <string_view> <vector>)
  endif()
endfunction()

# One static library per area. An empty area gets a placeholder source so the
# library exists from the start.
function(vrx_area area)
  string(REPLACE "/" "_" name ${area})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${area}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/src/app/main\\.cpp$")
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// This area has no code yet.\nnamespace vrx_placeholder_${name} { int present = 1; }\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(vrx_${name} STATIC ${srcs})
  target_link_libraries(vrx_${name} PUBLIC vrx_framework)
  target_compile_definitions(vrx_${name} PRIVATE VRX_AREA="${area}")
  if(VRX_PCH)
    target_precompile_headers(vrx_${name} REUSE_FROM vrx_framework)
  endif()
  set(VRX_AREA_TARGETS ${VRX_AREA_TARGETS} vrx_${name} PARENT_SCOPE)
endfunction()

# An area that is a layer of its own: a program of all its objects with the
# layers below it only (BELOW, and the framework) must link, so a call to an area
# above it fails the build. The program runs as a test too, where the suite
# shows it. (The program and the tests link every area whole, as one group.)
# A layer of several folders names them all: vrx_layer(symbols AREAS
# symbols/linear symbols/gs1 symbols/matrix BELOW vrx_state vrx_resources).
# The plain form vrx_layer(state vrx_resources) is one area and what is below it;
# vrx_layer(render BELOW ...) is the same with the layers below named.
function(vrx_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "AREAS;BELOW")
  if(NOT L_AREAS)
    set(L_AREAS ${layer})
  endif()
  if(NOT L_BELOW)
    set(L_BELOW ${L_UNPARSED_ARGUMENTS})
  endif()
  string(REPLACE "/" "_" name ${layer})
  set(libs)
  foreach(area IN LISTS L_AREAS)
    string(REPLACE "/" "_" lib ${area})
    list(APPEND libs vrx_${lib})
  endforeach()
  add_executable(layer_${name} ${CMAKE_SOURCE_DIR}/tools/layer_link_check.cpp)
  target_link_libraries(layer_${name} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${libs};${L_BELOW}>" vrx_framework)
  set_target_properties(layer_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set_property(GLOBAL APPEND PROPERTY VRX_LAYER_CHECKS layer_${name})
endfunction()

# Copy the bundle folders next to bin/ so the program and the tests find them as
# an installed program would.
function(vrx_bundle)
  foreach(dir Resources Data Templates)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
    set(outs)
    foreach(f IN LISTS files)
      set(out ${CMAKE_BINARY_DIR}/${dir}/${f})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/${dir}/${f} ${out}
        DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/${f} VERBATIM)
      list(APPEND outs ${out})
    endforeach()
    add_custom_target(bundle_${dir} ALL DEPENDS ${outs})
    add_dependencies(vrx bundle_${dir})
  endforeach()
endfunction()
