# Site tests: two ctest tests per tests/site/*.test.mjs (site.NAME on php -S, site.NAME.nginx),
# run by Node's test runner against real PHP, MariaDB and Chromium. Each test file starts its
# own servers on free ports and sockets, so the files can run in parallel.
find_program(VMX_NODE node)
if(NOT VMX_NODE)
  message(WARNING "node not found: the site tests will fail until Node.js is installed (scripts/setup.sh)")
  set(VMX_NODE node)
endif()

file(GLOB VMX_SITE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
foreach(file ${VMX_SITE_TESTS})
  get_filename_component(stem ${file} NAME_WE)
  # Each file runs on PHP's built-in server and on nginx with php-fpm, the pages as an
  # unprivileged user there, as a site owner deploys them.
  foreach(server builtin nginx)
    set(name site.${stem})
    set(artifacts ${CMAKE_BINARY_DIR}/artifacts)
    if(server STREQUAL nginx)
      set(name site.${stem}.nginx)
      set(artifacts ${CMAKE_BINARY_DIR}/artifacts/nginx)
    endif()
    # Node's own per-test timeout ends a hung test first, so its after hooks still stop the servers.
    add_test(NAME ${name}
      COMMAND ${VMX_NODE} --test --test-concurrency=1 --test-timeout=300000 ${file}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES
      LABELS site
      TIMEOUT 900
      ENVIRONMENT "VMX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;VMX_ARTIFACTS_DIR=${artifacts};VMX_SITE_SERVER=${server}")
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/tools/tools.cmake)

# PHP's linter over the plug-ins' PHP resources and published pages: once, with no server.
add_test(NAME site.php-lint
  COMMAND ${VMX_NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/php-lint.mjs
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(site.php-lint PROPERTIES
  LABELS site
  TIMEOUT 300
  ENVIRONMENT "VMX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;VMX_ARTIFACTS_DIR=${CMAKE_BINARY_DIR}/artifacts")
