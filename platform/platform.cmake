# Build-time pieces of the platform: the resource embedder.

add_executable(vmxrc ${CMAKE_CURRENT_SOURCE_DIR}/tools/vmxrc.cpp)
# The embedder runs during the build; it needs no sanitizer and no platform library.
set_target_properties(vmxrc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_compile_options(vmxrc PRIVATE -fno-sanitize=all)
target_link_options(vmxrc PRIVATE -fno-sanitize=all)

# vmx_embed_resources(TARGET MANIFEST): compiles the files a manifest names into the target; a
# generated source registers them with the module's resource table at load time.
# MANIFEST rows: "TYPE NAME FILE", blank lines and lines starting with "#" ignored. FILE is
# relative to the manifest, absolute, or names ${CMAKE_BINARY_DIR} / ${CMAKE_SOURCE_DIR}. A
# file must exist at configure time or be the output of a custom command of this directory.
function(vmx_embed_resources target manifest)
  get_filename_component(manifest "${manifest}" ABSOLUTE)
  get_filename_component(manifest_dir "${manifest}" DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
  file(STRINGS "${manifest}" rows)
  set(list_text "")
  set(files "")
  set(row_number 0)
  foreach(row IN LISTS rows)
    math(EXPR row_number "${row_number} + 1")
    string(STRIP "${row}" row)
    if(row STREQUAL "" OR row MATCHES "^#")
      continue()
    endif()
    if(NOT row MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+(.+)$")
      message(FATAL_ERROR "${manifest}:${row_number}: expected \"TYPE NAME FILE\", got \"${row}\"")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(res_file "${CMAKE_MATCH_3}")
    string(REPLACE "\${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}" res_file "${res_file}")
    string(REPLACE "\${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}" res_file "${res_file}")
    if(NOT IS_ABSOLUTE "${res_file}")
      set(res_file "${manifest_dir}/${res_file}")
    endif()
    get_source_file_property(generated "${res_file}" GENERATED)
    if(NOT EXISTS "${res_file}" AND NOT generated)
      message(FATAL_ERROR "${manifest}:${row_number}: resource ${type} ${name}: file not found: ${res_file}\n"
                          "Install what provides it (scripts/setup.sh) or fix the row.")
    endif()
    string(APPEND list_text "${type}\t${name}\t${res_file}\n")
    list(APPEND files "${res_file}")
  endforeach()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.txt")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${list_text}")
  add_custom_command(OUTPUT "${source}"
    COMMAND vmxrc "${source}" "${list_file}"
    DEPENDS vmxrc "${list_file}" ${files}
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()
