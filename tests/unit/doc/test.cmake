# The markup and the document are plug-in code: the test links the plug-in's objects.
target_link_libraries(test_doc PRIVATE ZurozevObjects)
