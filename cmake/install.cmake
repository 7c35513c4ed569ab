# An installed copy: the program, a desktop entry and icons, and the
# simulator with the tool stand-ins so it can be tried without hardware.
include(GNUInstallDirs)
install(TARGETS Wendlow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS scripts/wendlow-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/nl.brennik.Wendlow.desktop data/nl.brennik.Wendlow.Demo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(WENDLOW_LIBDIR lib/wendlow) # wendlow-demo finds it beside bin/
install(TARGETS jlinksim LIBRARY DESTINATION ${WENDLOW_LIBDIR})
install(TARGETS JLinkGDBServer JLinkSWOViewer RUNTIME DESTINATION ${WENDLOW_LIBDIR}/segger)
install(FILES ${CMAKE_BINARY_DIR}/fixtures/blink.elf ${CMAKE_BINARY_DIR}/fixtures/blink.hex
              ${CMAKE_BINARY_DIR}/fixtures/blink.bin
        DESTINATION ${WENDLOW_LIBDIR}/firmware)

# PNG icons drawn from the program's logo, at the usual sizes.
find_program(CONVERT convert)
if(CONVERT)
  foreach(maat 48 128 256)
    set(icoon ${CMAKE_BINARY_DIR}/icons/${maat}/nl.brennik.Wendlow.png)
    add_custom_command(
      OUTPUT ${icoon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${maat}
      COMMAND ${CONVERT} ${CMAKE_SOURCE_DIR}/Wendlow/images/logo.xpm -crop 64x82+0+0 +repage
              -gravity center -background none -extent 82x82 -resize ${maat}x${maat} ${icoon}
      DEPENDS ${CMAKE_SOURCE_DIR}/Wendlow/images/logo.xpm
      COMMENT "Drawing the ${maat} pixel icon")
    list(APPEND iconen ${icoon})
    install(FILES ${icoon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${maat}x${maat}/apps)
  endforeach()
  add_custom_target(iconen ALL DEPENDS ${iconen})
endif()
