# White-box tests of the rating-summary plug-in: its objects are linked into the test program,
# and the built Verdicta.vmx is opened for the export and vtable checks.
target_link_libraries(${target} PRIVATE VerdictaObjects)
add_dependencies(${target} Verdicta)
