# The project tests run vmxhost on Zurozev.vmx and link the host's project file code.
add_dependencies(test_project vmxhost Zurozev)
target_link_libraries(test_project PRIVATE vmxhostlib)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(test_project PRIVATE nlohmann_json::nlohmann_json)
