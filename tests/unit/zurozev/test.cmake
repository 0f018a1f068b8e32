# White-box tests of the plug-in's code: its objects are linked into the test program, so the
# program is the plug-in's module and holds its resources (and a few fixture resources).
target_link_libraries(${target} PRIVATE ZurozevObjects)
vmx_embed_resources(${target} ${CMAKE_CURRENT_LIST_DIR}/fixtures/resources.txt)
# The picture tests write their own JPEG files with libjpeg.
find_package(JPEG REQUIRED)
target_link_libraries(${target} PRIVATE JPEG::JPEG)
