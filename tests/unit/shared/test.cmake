# The shared layer is a library of its own: the tests link it and run without either plug-in.
target_link_libraries(${target} PRIVATE vmxshared)

# With clang, a libFuzzer run over both readers, seeded with the corpus that the unit test
# replays (new inputs go to a folder of the build tree). Gcc builds replay the corpus only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VMX_FUZZ_DIR ${CMAKE_CURRENT_SOURCE_DIR}/unit/shared)
  add_executable(fuzz_parsers ${VMX_FUZZ_DIR}/ParserFuzzer.cpp ${VMX_FUZZ_DIR}/ParserProbe.cpp
    ${CMAKE_SOURCE_DIR}/shared/XmlDocument.cpp ${CMAKE_SOURCE_DIR}/shared/JsonReader.cpp)
  target_compile_definitions(fuzz_parsers PRIVATE VMX_PARSER_FUZZER)
  target_compile_options(fuzz_parsers PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_parsers PRIVATE -fsanitize=fuzzer)
  target_include_directories(fuzz_parsers PRIVATE ${CMAKE_SOURCE_DIR}/shared ${VMX_FUZZ_DIR})
  target_link_libraries(fuzz_parsers PRIVATE vmxplatform)
  set(VMX_FUZZ_SECONDS 60 CACHE STRING "Seconds of the parser fuzz run")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-parsers)
  add_test(NAME fuzz_parsers COMMAND fuzz_parsers -max_total_time=${VMX_FUZZ_SECONDS} -max_len=4096
    ${CMAKE_BINARY_DIR}/fuzz-parsers ${VMX_FUZZ_DIR}/corpus)
  set_tests_properties(fuzz_parsers PROPERTIES LABELS fuzz TIMEOUT 600)
endif()
