# vk_add_plugin(<target> <output dir> <sources...>)
# A plug-in is a shared object that carries its own copy of the model and
# exports only its entry points.
function(vk_add_plugin target outdir)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE vksdk)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${outdir})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
endfunction()
