# Our own code builds without warnings; system headers are included as SYSTEM.
function(vellino_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()
