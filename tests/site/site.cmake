# Site tests: one ctest test per tests/site/*.test.mjs, run by Node's test runner against real
# PHP, MariaDB and Chromium. Each test file starts its own servers on free ports and sockets,
# so the files can run in parallel.
find_program(VMX_NODE node)
if(NOT VMX_NODE)
  message(WARNING "node not found: the site tests will fail until Node.js is installed (scripts/setup.sh)")
  set(VMX_NODE node)
endif()

file(GLOB VMX_SITE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
foreach(file ${VMX_SITE_TESTS})
  get_filename_component(stem ${file} NAME_WE)
  # Node's own per-test timeout ends a hung test first, so its after hooks still stop the servers.
  add_test(NAME site.${stem}
    COMMAND ${VMX_NODE} --test --test-concurrency=1 --test-timeout=300000 ${file}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(site.${stem} PROPERTIES
    LABELS site
    TIMEOUT 900
    ENVIRONMENT "VMX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;VMX_ARTIFACTS_DIR=${CMAKE_BINARY_DIR}/artifacts")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/tools/tools.cmake)
