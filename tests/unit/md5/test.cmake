# The digest is plug-in code: build its source into the test.
target_sources(test_md5 PRIVATE ${CMAKE_SOURCE_DIR}/zurozev/MD5.cpp)
target_include_directories(test_md5 PRIVATE ${CMAKE_SOURCE_DIR}/zurozev)
