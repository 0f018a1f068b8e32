# The picture tests write their own JPEG files with libjpeg.
find_package(JPEG REQUIRED)
target_link_libraries(${target} PRIVATE JPEG::JPEG)
