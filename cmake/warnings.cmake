# Our own targets get strict warnings; third-party code keeps its own flags.
function(wendlow_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(WENDLOW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
