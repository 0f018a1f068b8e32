# The host tests load the built plug-in and run the built host program.
add_dependencies(test_host Zurozev vmxhost)
target_include_directories(test_host PRIVATE ${CMAKE_SOURCE_DIR}/host)
