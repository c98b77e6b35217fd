# The tools that make builds quicker, for the main build and the fuzz build.
#
# ccache, told that the precompiled headers are safe to cache (they are forced
# in with -include and hold no time macros).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ccache_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
endif()

# mold links several times faster than the system's linker: every build links
# about twenty executables, and CI links them all from nothing on every run.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()
