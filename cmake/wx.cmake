# wxWidgets through wx-config, as two imported targets: one with only wxBase
# (for code that must run without a display) and one with the GUI libraries.
find_program(WX_CONFIG wx-config REQUIRED)

function(wendlow_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE lflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  separate_arguments(lflags UNIX_COMMAND "${lflags}")
  set(includes "")
  set(options "")
  foreach(f IN LISTS cflags)
    if(f MATCHES "^-I(.*)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    elseif(NOT f STREQUAL "-DwxUSE_GUI=0")
      # Base-only code shares headers with the GUI code; the flag would make
      # the two disagree when one library uses both.
      list(APPEND options "${f}")
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  # System includes: the toolkit's own headers must not trip our -Werror.
  set_target_properties(${name} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_COMPILE_OPTIONS "${options}"
    INTERFACE_LINK_LIBRARIES "${lflags}")
endfunction()

wendlow_wx_target(wx_base base)
wendlow_wx_target(wx_gui "net,core,base")
