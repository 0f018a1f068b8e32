# The plug-in's settings layer: the test links the plug-in's objects, whose resources the CAPTCHA
# sample draws from.
target_link_libraries(${target} PRIVATE ZurozevObjects)
