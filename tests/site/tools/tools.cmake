# sitegen: publishes a review page with chosen settings for the site tests. It loads the built
# plug-in like a host and sets the object's public settings members directly.
if(TARGET Zurozev)
  add_executable(sitegen ${CMAKE_CURRENT_LIST_DIR}/sitegen.cpp)
  target_include_directories(sitegen PRIVATE ${CMAKE_SOURCE_DIR}/zurozev ${CMAKE_SOURCE_DIR}/zurozev/settings
  ${CMAKE_SOURCE_DIR}/shared)
  target_link_libraries(sitegen PRIVATE vmxhostlib vmxplatform ${CMAKE_DL_LIBS})
  # The class is known by its header only: no type information of it is linked.
  target_compile_options(sitegen PRIVATE -fno-rtti)
  add_dependencies(sitegen Zurozev)
endif()
