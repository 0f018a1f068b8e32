# White-box tests of the settings pages: the plug-in's objects are linked into the test program.
target_link_libraries(${target} PRIVATE ZurozevObjects)
