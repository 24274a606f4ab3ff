# Gives every program of the sanitizer build the runtime defaults of
# SanitizerDefaults.cpp. Called once all targets exist, so no program, test or
# tool is left out.
function(vk_sanitizer_defaults_in_every_program)
  add_library(vk_sanitizer_defaults OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SanitizerDefaults.cpp)
  target_include_directories(vk_sanitizer_defaults PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vk_executables_below(${PROJECT_SOURCE_DIR} programs)
  foreach(program IN LISTS programs)
    target_link_libraries(${program} PRIVATE vk_sanitizer_defaults)
  endforeach()
endfunction()

# The executable targets of <dir> and every folder below it.
function(vk_executables_below dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vk_executables_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
