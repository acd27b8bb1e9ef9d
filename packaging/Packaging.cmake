# What a Debian package adds to the plain install: PNG icons drawn from the SVG, the man page made
# from `--help`, the AppStream metainfo, the copyright and changelog; `make deb` packs it with CPack.
find_program(RSVG_CONVERT rsvg-convert)
find_program(HELP2MAN help2man)
find_program(GZIP gzip)

set(vantora_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(vantora_generated ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${vantora_generated})

if(RSVG_CONVERT)
  foreach(size 48 128 256)
    set(png ${vantora_generated}/icons/${size}x${size}/vantora.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${vantora_generated}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${vantora_packaging}/vantora.svg
      DEPENDS ${vantora_packaging}/vantora.svg VERBATIM)
    list(APPEND vantora_icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(vantora_icons ALL DEPENDS ${vantora_icons})
endif()

if(HELP2MAN AND GZIP)
  set(man ${vantora_generated}/vantora.6)
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --name=${CMAKE_PROJECT_DESCRIPTION}
            --version-string=${PROJECT_VERSION} --output=${man} $<TARGET_FILE:vantora>
    COMMAND ${GZIP} -9nf ${man}
    DEPENDS vantora VERBATIM)
  add_custom_target(vantora_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Debian keeps games in /usr/games; the link there finds the data beside the real binary.
file(CREATE_LINK ../bin/vantora ${vantora_generated}/vantora SYMBOLIC)
install(FILES ${vantora_generated}/vantora DESTINATION games)

install(FILES ${vantora_packaging}/com.vantora.Vantora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian asks for the copyright and a compressed changelog beside every package's documentation.
if(GZIP)
  add_custom_command(OUTPUT ${vantora_generated}/changelog.gz
    COMMAND ${GZIP} -9nc ${vantora_packaging}/changelog > ${vantora_generated}/changelog.gz
    DEPENDS ${vantora_packaging}/changelog VERBATIM)
  add_custom_target(vantora_changelog ALL DEPENDS ${vantora_generated}/changelog.gz)
  install(FILES ${vantora_generated}/changelog.gz ${vantora_packaging}/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vantora)
set(CPACK_PACKAGE_CONTACT "Vantora <games@vantora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantora is an arcade flyer: steer a winged character by dragging as it glides
 through a cave generated anew for every level. Fly through rings for coins,
 keep clear of rocks, turrets and laser nets, and find the portal to a bonus
 world. Progress, the daily reward and the leaderboard stay on the machine.")
# The dependencies are read from the libraries the binary links, by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
