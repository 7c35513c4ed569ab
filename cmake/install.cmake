# An installed copy: the program, a desktop entry and icons, and the
# simulator with the tool stand-ins so it can be tried without hardware.
include(GNUInstallDirs)
install(TARGETS Wendlow wendlow-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS scripts/wendlow-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/nl.brennik.Wendlow.desktop data/nl.brennik.Wendlow.Demo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(WENDLOW_LIBDIR lib/wendlow) # wendlow-demo finds it beside bin/
# A folder of its own: the simulator is loaded by path, never through the
# linker's cache, so the package needs no ldconfig calls.
install(TARGETS jlinksim LIBRARY DESTINATION ${WENDLOW_LIBDIR}/sim)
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

install(FILES data/nl.brennik.Wendlow.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/teksten/wendlow-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME wendlow-cli)

# Man pages and the Debian changelog, compressed as Debian wants them
# (gzip -n: no time stamp, so the same input gives the same package).
# wendlow-cli's page is made by the build (its synopsis from the commands).
set_source_files_properties(${CMAKE_BINARY_DIR}/teksten/wendlow-cli.1 PROPERTIES GENERATED TRUE)
foreach(bron ${CMAKE_SOURCE_DIR}/data/man/Wendlow.1 ${CMAKE_BINARY_DIR}/teksten/wendlow-cli.1
             ${CMAKE_SOURCE_DIR}/data/man/wendlow-demo.1 ${CMAKE_SOURCE_DIR}/data/changelog)
  get_filename_component(naam ${bron} NAME)
  set(gz ${CMAKE_BINARY_DIR}/gz/${naam}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gz
    COMMAND ${CMAKE_COMMAND} -E copy ${bron} ${CMAKE_BINARY_DIR}/gz/${naam}
    COMMAND gzip -n -9 -f ${CMAKE_BINARY_DIR}/gz/${naam}
    DEPENDS ${bron})
  list(APPEND gecomprimeerd ${gz})
endforeach()
add_custom_target(gecomprimeerd ALL DEPENDS ${gecomprimeerd})
add_dependencies(gecomprimeerd cli_teksten)
install(FILES ${CMAKE_BINARY_DIR}/gz/Wendlow.1.gz ${CMAKE_BINARY_DIR}/gz/wendlow-cli.1.gz
              ${CMAKE_BINARY_DIR}/gz/wendlow-demo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/copyright ${CMAKE_BINARY_DIR}/gz/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wendlow)
install(FILES data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME wendlow)

# `make package`: build/wendlow_<version>_<arch>.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wendlow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brennik <wendlow@brennik.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program and debug ARM Cortex-M boards through a J-Link probe")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wendlow connects to a J-Link probe over USB or the network, by JTAG or
SWD, shows which core and chip answer, writes ELF, Intel HEX and raw
binary images into flash and verifies them, reads memory back, erases the
flash and controls the core. It runs the probe vendor's GDB server and SWO
viewer and DDD beside it and shows the SWO trace.
.
wendlow-cli does the same probe work for scripts and CI, with JSON output.
The J-Link library itself comes from the probe vendor's installation; a
simulated probe is included to try everything without hardware.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.brennik.nl")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "binutils-arm-none-eabi")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gdb-multiarch, ddd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
