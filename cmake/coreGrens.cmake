# Fails when a file under MAP (the display-free core) includes anything from
# the window's folder, whichever way the include is spelt.
file(GLOB_RECURSE bestanden "${MAP}/*.h" "${MAP}/*.cpp")
set(fouten "")
foreach(bestand IN LISTS bestanden)
  file(STRINGS "${bestand}" regels REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?gui/")
  foreach(regel IN LISTS regels)
    string(APPEND fouten "\n  ${bestand}: ${regel}")
  endforeach()
endforeach()
if(fouten)
  message(FATAL_ERROR "The core must build without a display; these files include from gui/:${fouten}")
endif()
