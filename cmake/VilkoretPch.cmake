# Precompiled headers: the standard, wx and test-framework headers nearly
# every file includes are parsed once per target instead of once per file.
#   vk_precompile(<target> [WX] [TESTS])
set(VK_PCH_STD <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
  <string> <utility> <vector>)
set(VK_PCH_WX <wx/wx.h> <wx/config.h> <wx/dcbuffer.h> <wx/docview.h> <wx/fileconf.h> <wx/imaglist.h>)
set(VK_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

function(vk_precompile target)
  cmake_parse_arguments(PCH "WX;TESTS" "" "" ${ARGN})
  set(headers ${VK_PCH_STD})
  if(PCH_WX)
    list(APPEND headers ${VK_PCH_WX})
  endif()
  if(PCH_TESTS)
    list(APPEND headers ${VK_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Test code is compiled without optimisation: its time goes into code
# generation, and what it tests (the libraries) keeps the build's own flags.
function(vk_test_target target)
  vk_precompile(${target} TESTS ${ARGN})
  target_compile_options(${target} PRIVATE -O0)
endfunction()
