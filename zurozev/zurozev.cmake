# The plug-in's resources: the bitmaps it draws at build time and the files its manifest names.
include(${CMAKE_SOURCE_DIR}/resources/zurozev/bitmaps.cmake)
vmx_embed_resources(ZurozevObjects ${CMAKE_SOURCE_DIR}/resources/zurozev/resources.txt)
