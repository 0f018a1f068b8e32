# The page emitters, CopyFiles, the markup and the document are plug-in code: the test links the
# plug-in's objects and calls them.
target_link_libraries(${target} PRIVATE ZurozevObjects)
