# vmx_embed_resources(TARGET MANIFEST): compiles the files a manifest names into the target.
# The manifest's rows are "TYPE NAME FILE" (NAME a number or a text, FILE relative to the
# manifest); a generated source registers them with the module's resource table at load time.
# The resource embedder itself is supplied by the platform layer (see platform/core/Resource*.h).
function(vmx_embed_resources target manifest)
  if(COMMAND vmx_embed_resources_impl)
    vmx_embed_resources_impl(${target} ${manifest})
  else()
    message(FATAL_ERROR "vmx_embed_resources_impl is not defined")
  endif()
endfunction()
