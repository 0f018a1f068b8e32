# Draws the plug-in's bitmaps into ${CMAKE_BINARY_DIR}/resources/zurozev at build time.
add_executable(vmx_draw_bitmaps ${CMAKE_SOURCE_DIR}/resources/zurozev/DrawBitmaps.cpp)
set_target_properties(vmx_draw_bitmaps PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(vmx_draw_bitmaps PRIVATE vmxplatform)
set(VMX_ZUROZEV_BITMAP_DIR ${CMAKE_BINARY_DIR}/resources/zurozev)
add_custom_command(
  OUTPUT ${VMX_ZUROZEV_BITMAP_DIR}/toolbar.bmp ${VMX_ZUROZEV_BITMAP_DIR}/badge.bmp ${VMX_ZUROZEV_BITMAP_DIR}/stripes.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VMX_ZUROZEV_BITMAP_DIR}
  COMMAND vmx_draw_bitmaps ${VMX_ZUROZEV_BITMAP_DIR}
  DEPENDS vmx_draw_bitmaps
  COMMENT "Drawing the Zurozev bitmaps"
  VERBATIM)
