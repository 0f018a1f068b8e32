# The object tests link the plug-in's objects and create objects through its export.
target_link_libraries(test_archive PRIVATE ZurozevObjects)
