# The settings sheet is plug-in code: the test links the plug-in's objects (with its dialog
# templates) and drives Properties in process; the table tests run the built vmxhost.
target_link_libraries(${target} PRIVATE ZurozevObjects)
add_dependencies(${target} Zurozev vmxhost)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
