# The page emitters and CopyFiles are plug-in code: the test links the plug-in's objects.
target_link_libraries(test_php PRIVATE ZurozevObjects)
