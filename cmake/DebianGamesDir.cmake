# Run by cpack between installing into its staging folder and making the package. Debian keeps games
# in /usr/games (its policy; lintian fails a games package without it), while a plain install follows
# GNUInstallDirs and puts the program in bin/. Only the Debian package moves it.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(stage ${CPACK_TEMPORARY_DIRECTORY})
  file(MAKE_DIRECTORY ${stage}/usr/games)
  file(RENAME ${stage}/usr/bin/valdorn5 ${stage}/usr/games/valdorn5)
  file(REMOVE_RECURSE ${stage}/usr/bin)
endif()
