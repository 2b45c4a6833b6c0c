# What makes a build of Pellicor quicker without changing what it builds.
#
# A compiler cache, when the machine has one: a clean rebuild of a tree
# already built once (another folder, another branch) compiles nothing
# twice. Precompiled headers count on it being told that they are there.
find_program(PELLICOR_CCACHE ccache)
if(PELLICOR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${PELLICOR_CCACHE})
endif()

# Debug information as line tables only: a backtrace, the sanitizers' reports
# and a profile still name each function, file and line. Full debug
# information quadruples the objects and adds a third to each file's compile
# time; to step through the program with its variables, configure a build with
# -DCMAKE_BUILD_TYPE=Debug.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -gline-tables-only -DNDEBUG")
else()
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
endif()

# The standard library headers nearly every file includes, parsed once per
# target instead of once per file.
set(PELLICOR_STANDARD_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
# Qt's most included headers in the program's windows and platform layer:
# parsing QtWidgets is most of the time of a small window's file.
set(PELLICOR_QT_HEADERS
  <QApplication> <QByteArray> <QDialog> <QDir> <QFile> <QFileInfo> <QFrame> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QObject> <QPainter> <QPushButton> <QString> <QStringList> <QTimer> <QVBoxLayout> <QWidget>)

function(pellicor_precompile_standard target)
  target_precompile_headers(${target} PRIVATE ${PELLICOR_STANDARD_HEADERS})
endfunction()

function(pellicor_precompile_qt target)
  target_precompile_headers(${target} PRIVATE ${PELLICOR_STANDARD_HEADERS} ${PELLICOR_QT_HEADERS} ${ARGN})
endfunction()
