# The window tests make dialogs from templates embedded into the test program itself.
vmx_embed_resources(${target} ${CMAKE_CURRENT_LIST_DIR}/fixtures/resources.txt)
