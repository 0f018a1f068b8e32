# The icon-font members of the review plug-in's object: the test links the plug-in's objects
# and borrows the fixture helpers of the shared-code tests.
target_link_libraries(test_pluginicons PRIVATE ZurozevObjects)
target_sources(test_pluginicons PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit/shared/TestSupport.cpp)
target_include_directories(test_pluginicons PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit/shared)
