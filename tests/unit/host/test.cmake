# The host tests load the built plug-in and run the built host program; the project file code is
# built into the test.
add_dependencies(${target} Zurozev vmxhost)
find_package(nlohmann_json 3 REQUIRED)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/host/Project.cpp ${CMAKE_SOURCE_DIR}/host/Plugin.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
