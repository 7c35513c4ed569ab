# Our own targets get strict warnings; third-party code keeps its own flags.
function(wendlow_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # Warnings are errors in the real builds; the fuzz build uses another
  # compiler with warnings of its own.
  if(NOT WENDLOW_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(WENDLOW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
