# The host tests load the built plug-ins, run the built host program and sitegen, and link the
# host's own code (project file, command line).
add_dependencies(${target} Zurozev Verdicta vmxhost sitegen vmx_marker_library)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(${target} PRIVATE vmxhostlib nlohmann_json::nlohmann_json)

# A library whose start-up writes a marker file, kept out of the plug-in folder: the tests show
# that a project naming it by a path never loads it.
add_library(vmx_marker_library MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/MarkerLibrary.c)
set_target_properties(vmx_marker_library PROPERTIES PREFIX "" SUFFIX ".vmx" OUTPUT_NAME "Marker"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-fixtures)
target_compile_definitions(${target} PRIVATE VMX_MARKER_LIBRARY="${CMAKE_BINARY_DIR}/test-fixtures/Marker.vmx")
