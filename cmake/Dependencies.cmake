# Third-party libraries, all from Debian packages (scripts/debian-packages.txt).
find_package(PkgConfig REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui core base)

# wx-config's flags as one imported target, its headers treated as system headers.
add_library(wx::wx INTERFACE IMPORTED)
target_include_directories(wx::wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wx::wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx::wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(wx::wx INTERFACE ${wxWidgets_LIBRARIES})


if(VELLINO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VELLINO_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Precompiled wx headers: one wx translation unit takes seconds otherwise.
function(vellino_wx_pch target)
  target_precompile_headers(${target} PRIVATE <wx/wx.h>)
endfunction()
