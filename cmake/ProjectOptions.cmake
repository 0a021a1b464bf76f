# Compiler warnings, caching and the helpers every target uses.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Thin archives: a static library names its objects instead of holding a second copy of them
# (over a gigabyte for the app's debug objects).
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# The test executables are large debug binaries: mold links them in a tenth of the time and a
# fraction of the memory of the default linker, which matters on a two-core machine.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold SONARA_HAVE_MOLD)
if(SONARA_HAVE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Debug builds keep line tables and function names, which stack traces, sanitizer reports and a
# debugger's backtrace need, but not the full variable information: that costs a sixth of the
# compile time and a third of the objects' size. -DSONARA_DEBUG_INFO=-g brings it back.
set(SONARA_DEBUG_INFO -g1 CACHE STRING "Debug information of Debug builds")
add_compile_options($<$<CONFIG:Debug>:${SONARA_DEBUG_INFO}>)

add_library(sonara_warnings INTERFACE)
target_compile_options(sonara_warnings INTERFACE -Wall -Wextra -Wpedantic)

# Precompiled Qt headers: shared by the targets that include Qt widely. The core list leaves out
# Qt GUI, for the libraries that must not see it.
set(SONARA_QT_CORE_PCH
  <QObject> <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QMap>
  <QTimer> <QPointer> <QDebug>)
set(SONARA_QT_PCH ${SONARA_QT_CORE_PCH} <QWidget>)

# Adds sources found under DIR (recursively) to TARGET.
function(sonara_glob_sources TARGET DIR)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  target_sources(${TARGET} PRIVATE ${_sources})
endfunction()
