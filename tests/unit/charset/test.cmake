# The character-set list is plug-in code: build its source, and the helper it reads its charset
# names with, into the test.
target_sources(test_charset PRIVATE ${CMAKE_SOURCE_DIR}/zurozev/CharacterSet.cpp ${CMAKE_SOURCE_DIR}/shared/TextHelpers.cpp)
target_include_directories(test_charset PRIVATE ${CMAKE_SOURCE_DIR}/zurozev ${CMAKE_SOURCE_DIR}/shared)
