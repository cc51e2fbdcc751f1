if(VELLINO_FUZZ)
  # Every library is instrumented for coverage; only the fuzzer links libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELLINO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELLINO_SANITIZE OR VELLINO_FUZZ)
  # The sanitizers read their defaults from the executable itself, so every program
  # runs with the same settings and no environment is needed.
  add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
endif()

function(vellino_sanitizer_defaults target)
  if(VELLINO_SANITIZE OR VELLINO_FUZZ)
    target_link_libraries(${target} PRIVATE sanitizer_defaults)
  endif()
endfunction()
