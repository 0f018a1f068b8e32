# The host tests load the built plug-ins and run the built host program and sitegen.
add_dependencies(test_host Zurozev Verdicta vmxhost sitegen vmx_marker_library)
target_link_libraries(test_host PRIVATE vmxhostlib)

# A library whose start-up writes a marker file, kept out of the plug-in folder: the tests show
# that a project naming it by a path never loads it.
add_library(vmx_marker_library MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/MarkerLibrary.c)
set_target_properties(vmx_marker_library PROPERTIES PREFIX "" SUFFIX ".vmx" OUTPUT_NAME "Marker"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-fixtures)
target_compile_definitions(test_host PRIVATE VMX_MARKER_LIBRARY="${CMAKE_BINARY_DIR}/test-fixtures/Marker.vmx")
