# The emitters are white-box tested: the test links the plug-in's objects and calls them.
target_link_libraries(test_post PRIVATE ZurozevObjects)
